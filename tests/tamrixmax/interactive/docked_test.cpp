#include "tamrixlib/thread/thread.h"
#include "tamrixlib/utility/timer.h"
#include "tamrixmax/fbwindows/dockedfbwindow.h"
#include "tamrixmax/interactive/interactiverender.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tests/support/gui/pump.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/tamrixmax/interactive/twoballs.h"

#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <host/bitmapdisplay.h>
#include <host/log.h>
#include <host/mainwindow.h>
#include <host/viewwindow.h>
#include <windows/clipboard.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/input.h>
#include <windows/messageids.h>
#include <windows/window.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr Pixel VIEW_SIZE(320, 240);

/// A red ball above a green one, under a white sky, in the view that the user has placed into a viewport.
class Docked : public TwoBallsTest {
protected:
    Docked() {
        script("left.pos = [0,50,0]; right.pos = [0,-50,0]");
        view = HostStandin::openExtendedView(u"Tamrix Interactive", VIEW_SIZE.x, VIEW_SIZE.y);
        if (view) {
            // The real mouse stays away, so that only the messages of the test move it in and out.
            settle();
            moveMouse(pointIn(view, VIEW_SIZE.x + 300, VIEW_SIZE.y + 300));
            SendMessageW(view, WM_MOUSELEAVE, 0, 0);
        }
    }

    ~Docked() override {
        stop();
        HostStandin::closeExtendedView();
    }

    std::string call(const std::string& function) { return script("TamrixRenderer.TamrixFp." + function); }

    /// What the view shows at one moment, painted into memory once however many pixels are read. Painting is slow
    /// enough under instrumentation that a look per pixel would keep the message loop from running for many seconds.
    class Look : public Tamrix::Noncopyable {
    public:
        explicit Look(const HWND view) {
            const HDC screen = GetDC(nullptr);
            memory = CreateCompatibleDC(screen);
            bitmap = CreateCompatibleBitmap(screen, VIEW_SIZE.x, VIEW_SIZE.y);
            ReleaseDC(nullptr, screen);
            old = SelectObject(memory, bitmap);
            PrintWindow(view, memory, PW_CLIENTONLY);
        }

        ~Look() {
            SelectObject(memory, old);
            DeleteObject(bitmap);
            DeleteDC(memory);
        }

        COLORREF at(const int x, const int y) const { return GetPixel(memory, x, y); }

    private:
        HDC memory = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
    };

    COLORREF colorAt(const int x, const int y) const { return Look(view).at(x, y); }

    static bool isRed(const COLORREF color) { return GetRValue(color) > 150 && GetGValue(color) < 60; }
    static bool isGreen(const COLORREF color) { return GetGValue(color) > 150 && GetRValue(color) < 60; }

    bool showsRedAboveGreen() const {
        const Look look(view);
        return isRed(look.at(160, 40)) && isGreen(look.at(160, 200));
    }

    void startDocked() {
        ASSERT_EQ(call("startInteractiveDocked()"), "0");
        ASSERT_TRUE(pumpUntil([&] { return frameCount() > 0 && showsRedAboveGreen(); }));
    }

    HWND view = nullptr;
};

TEST_F(Docked, IsOneViewThatAnInteractiveRenderNeedsAndShowsUpright) {
    ASSERT_TRUE(view);
    EXPECT_EQ(HostStandin::openExtendedView(u"Tamrix Interactive"), nullptr) << "only one at a time";
    HostStandin::closeExtendedView();
    EXPECT_EQ(call("startInteractiveDocked()"), "3") << "no view is docked";
    view = HostStandin::openExtendedView(u"Tamrix Interactive", VIEW_SIZE.x, VIEW_SIZE.y);
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(HostStandin::extendedViewFrame(), std::string(folder) + "/docked-prompt.png");
    }

    startDocked();
    EXPECT_EQ(renderer().getFbWindow().getType(), VfbType::DOCKED);
    EXPECT_EQ(core().getFrameBuffer().getSize(), VIEW_SIZE) << "of the view's shape, which is the output's";
    EXPECT_EQ(call("getRenderType()"), "2");
    EXPECT_EQ(call("showVfb true"), "2") << "the view shows itself";
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(HostStandin::extendedViewFrame(), std::string(folder) + "/docked.png");
    }

    HostStandin::closeExtendedView();
    EXPECT_TRUE(pumpUntil([&] { return !isRendering(); })) << "closing the view stops its render";
}

TEST_F(Docked, AShortClickStartsARenderAndTheOptionsStopIt) {
    ASSERT_TRUE(view);
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    ASSERT_TRUE(pumpUntil([&] { return frameCount() > 0 && showsRedAboveGreen(); }));

    // The header shows only while the mouse is over the view: its options box has a black frame.
    const auto hasHeader = [&] { return colorAt(VIEW_SIZE.x - 64, 10) == RGB(0, 0, 0); };
    EXPECT_FALSE(hasHeader());
    SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    EXPECT_TRUE(pumpUntil(hasHeader));
    SendMessageW(view, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return !hasHeader(); }));

    WindowsStandin::ScriptedUser user;
    SendMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(100, 100));
    ASSERT_EQ(user.menus().size(), 1u);
    EXPECT_EQ(user.menus()[0].labels.back(), u"Close Extended View") << "the host's viewport menu elsewhere";

    user.willChoose(u"Copy to max");
    SendMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(VIEW_SIZE.x - 20, 10));
    ASSERT_EQ(user.menus().size(), 2u);
    EXPECT_THAT(user.menus()[1].labels,
                testing::ElementsAre(u"Copy to clipboard", u"Copy to max", u"Stop", u"Restart"));
    ASSERT_FALSE(HostStandin::displayedBitmaps().empty());
    EXPECT_EQ(MSTR(HostStandin::displayOf(*HostStandin::displayedBitmaps().back())->title),
              MSTR(u"Copy of Tamrix VFB"));

    // The clipboard's picture keeps its first pixel's red apart from its green: the sky's white loses a step of red.
    user.willChoose(u"Copy to clipboard");
    SendMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(VIEW_SIZE.x - 20, 10));
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE copied = GetClipboardData(CF_DIB);
    ASSERT_TRUE(copied);
    const auto* const header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(copied));
    EXPECT_EQ(header->biWidth, VIEW_SIZE.x);
    ASSERT_GT(header->biHeight, 0) << "bottom row first";
    const auto* const first = reinterpret_cast<const BYTE*>(header + 1);
    EXPECT_EQ(int(first[2]), 254) << "red";
    EXPECT_EQ(int(first[1]), 255) << "green";
    GlobalUnlock(copied);
    CloseClipboard();

    user.willChoose(u"Stop");
    // A click while a render runs is an options click.
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(VIEW_SIZE.x - 20, 10));
    EXPECT_TRUE(pumpUntil([&] { return !isRendering(); }));
}

TEST_F(Docked, CentresAPictureOfAnotherShapeAndTakesTheKeysWhileFocused) {
    ASSERT_TRUE(view);
    // A wide output leaves bands of the background above and below.
    ip->SetRendWidth(640);
    ip->SetRendHeight(360);
    script("backgroundColor = color 0 0 0");
    ASSERT_EQ(call("startInteractiveDocked()"), "0");
    ASSERT_TRUE(pumpUntil([&] { return frameCount() > 0 && colorAt(5, 31) == RGB(0, 0, 0); }));
    EXPECT_EQ(core().getFrameBuffer().getSize(), Pixel(320, 180));
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    ASSERT_NE(background, RGB(0, 0, 0));
    EXPECT_EQ(colorAt(5, 29), background);
    EXPECT_EQ(colorAt(5, 210), background);
    EXPECT_EQ(colorAt(5, 208), RGB(0, 0, 0));

    SendMessageW(view, WM_SETFOCUS, 0, 0);
    EXPECT_FALSE(AcceleratorsEnabled());
    SendMessageW(view, WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(AcceleratorsEnabled());
    ip->SetRendWidth(640);
    ip->SetRendHeight(480);
}

TEST_F(Docked, ALongClickStartsNothing) {
    ASSERT_TRUE(view);
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    Utils::sleep(5100);
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    pumpPending();
    EXPECT_FALSE(isRendering());
}

TEST_F(Docked, CountsFramesPerSecondWhenAsked) {
    // The counter is red text on the sky's white in the top left corner.
    const auto hasCounter = [&] {
        const Look look(view);
        for (int x = 2; x < 60; ++x) {
            for (int y = 2; y < 16; ++y) {
                if (isRed(look.at(x, y))) {
                    return true;
                }
            }
        }
        return false;
    };
    // The benchmark writes each second's count into the log.
    std::vector<std::string> measures;
    const auto measure = [&] {
        for (const HostStandin::LogRecord& record : HostStandin::takeLog()) {
            if (record.text.ToUTF8().find("frames per second") != std::string::npos) {
                measures.push_back(record.text.ToUTF8());
            }
        }
        return !measures.empty();
    };
    startDocked();
    EXPECT_FALSE(hasCounter());
    settings().set(Prop::INTERACTIVE_SHOW_FPS, true);
    EXPECT_TRUE(pumpUntil(hasCounter));

    const Timer waited;
    ASSERT_TRUE(pumpUntil([&] { return measure() || waited.getElapsed() > 1500; }));
    EXPECT_THAT(measures, testing::IsEmpty()) << "no benchmark unless asked";
    settings().set(Prop::INTERACTIVE_MEASURE_FPS, true);
    ASSERT_TRUE(pumpUntil(measure));
    EXPECT_THAT(measures[0], testing::MatchesRegex("Interactive rendering: [0-9]+ frames per second"));
}

} // namespace
} // namespace Testing
