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
    static COLORREF cornerOf(const HWND view) { return colorAt(view, 2, 2); }

    static COLORREF colorAt(const HWND view, const int x, const int y) {
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, VIEW_WIDTH, VIEW_HEIGHT);
        ReleaseDC(nullptr, screen);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        PrintWindow(view, memory, PW_CLIENTONLY);
        const COLORREF color = GetPixel(memory, x, y);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        return color;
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

TEST_F(DockedColors, ThePromptShowsTheLogoOnTheBackgroundOfTheMoment) {
    // The logo is a quarter of the smaller side from its centre, which is a third of the way down; its triangle
    // is in the middle, and between the triangle and the ring its paper shows.
    const HWND view = HostStandin::openExtendedView(u"Tamrix Interactive", VIEW_WIDTH, VIEW_HEIGHT);
    ASSERT_TRUE(view);
    const auto isLogoBlue = [](const COLORREF color) {
        return GetBValue(color) > 180 && GetRValue(color) < 120 && GetGValue(color) > 120 && GetGValue(color) < 170;
    };
    constexpr int CENTRE_X = VIEW_WIDTH / 2;
    constexpr int CENTRE_Y = VIEW_HEIGHT / 3;
    constexpr int PAPER_X = CENTRE_X - VIEW_HEIGHT / 4 + 30;
    // The view is drawn when its paint message comes.
    ASSERT_TRUE(pumpUntil([&] { return isLogoBlue(colorAt(view, CENTRE_X, CENTRE_Y)); }));
    const COLORREF paperBefore = colorAt(view, PAPER_X, CENTRE_Y);

    const COLORREF chosen = RGB(200, 30, 40);
    GetColorManager()->SetColor(BACKGROUND, chosen);
    ASSERT_TRUE(pumpUntil([&] { return cornerOf(view) == chosen; }));
    EXPECT_PRED1(isLogoBlue, colorAt(view, CENTRE_X, CENTRE_Y));
    EXPECT_NE(colorAt(view, PAPER_X, CENTRE_Y), paperBefore) << "the logo is laid on the new background";
    EXPECT_EQ(colorAt(view, PAPER_X, CENTRE_Y), chosen);
}

} // namespace
} // namespace Testing
