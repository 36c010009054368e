#include "tests/support/gui/pump.h"
#include "tests/support/render/rendertest.h"

#include <host/colormanager.h>
#include <host/viewwindow.h>
#include <windows/gdi.h>
#include <windows/window.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr int VIEW_WIDTH = 320;
constexpr int VIEW_HEIGHT = 240;
constexpr ColorId BACKGROUND = 0;

class DockedColors : public RenderTest {
protected:
    ~DockedColors() override {
        GetColorManager()->SetColor(BACKGROUND, original);
        HostStandin::closeExtendedView();
    }

    /// The colour of the view's top left corner, where the prompt leaves the background.
    static COLORREF cornerOf(const HWND view) {
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, VIEW_WIDTH, VIEW_HEIGHT);
        ReleaseDC(nullptr, screen);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        PrintWindow(view, memory, PW_CLIENTONLY);
        const COLORREF corner = GetPixel(memory, 2, 2);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        return corner;
    }

    const COLORREF original = GetColorManager()->GetColor(BACKGROUND);
};

TEST_F(DockedColors, TheDockedViewIsDrawnInTheHostsColoursAndFollowsTheirChange) {
    const HWND view = HostStandin::openExtendedView(u"Tamrix Interactive", VIEW_WIDTH, VIEW_HEIGHT);
    ASSERT_TRUE(view);
    EXPECT_EQ(cornerOf(view), original);

    const COLORREF chosen = RGB(10, 120, 200);
    GetColorManager()->SetColor(BACKGROUND, chosen);
    EXPECT_TRUE(pumpUntil([&] { return cornerOf(view) == chosen; }));
}

} // namespace
} // namespace Testing
