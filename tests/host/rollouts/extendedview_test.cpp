#include "tests/support/gui/user.h"
#include "tests/support/host/hosttest.h"

#include <host/interface.h>
#include <host/viewwindow.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/toolkitstartup.h>
#include <windows/window.h>

using namespace Testing;
using testing::ElementsAre;

namespace {

/// A view that makes a plain child window, one at a time.
class Plain final : public ViewWindow {
public:
    const MCHAR* GetName() override { return u"Plain"; }
    HWND CreateViewWindow(const HWND parent, const int x, const int y, const int width, const int height) override {
        static const ATOM registered = [] {
            WNDCLASSW plain{};
            plain.lpfnWndProc = DefWindowProcW;
            plain.lpszClassName = u"PlainView";
            return RegisterClassW(&plain);
        }();
        EXPECT_NE(registered, 0);
        window = CreateWindowExW(0, u"PlainView", u"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                                 nullptr, nullptr);
        return window;
    }
    void DestroyViewWindow(const HWND destroyed) override {
        DestroyWindow(destroyed);
        window = nullptr;
        ++destroyedCount;
    }
    BOOL CanCreate() override { return window == nullptr; }

    HWND window = nullptr;
    int destroyedCount = 0;
};

class ExtendedView : public HostTest {
protected:
    ExtendedView() {
        StartToolkit();
        ip->RegisterViewWindow(&view);
    }
    ~ExtendedView() override { ip->UnRegisterViewWindow(&view); }

    Plain view;
};

TEST_F(ExtendedView, FillsItsViewportsWindowAndGoesWhenThatCloses) {
    EXPECT_EQ(HostStandin::openExtendedView(u"Unknown"), nullptr);
    const HWND window = HostStandin::openExtendedView(u"Plain", 300, 200);
    ASSERT_TRUE(window);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(HostStandin::openExtendedView(u"Plain"), nullptr) << "it cannot make a second";

    MoveWindow(HostStandin::extendedViewFrame(), 0, 0, 400, 250, TRUE);
    settle();
    RECT frame{};
    GetClientRect(HostStandin::extendedViewFrame(), &frame);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, frame.right) << "the view follows its viewport";

    closeWindow(HostStandin::extendedViewFrame());
    EXPECT_TRUE(pumpUntil([&] { return view.destroyedCount == 1; }));
    EXPECT_EQ(HostStandin::extendedViewFrame(), nullptr);
}

TEST_F(ExtendedView, TheViewportMenuOpensAndClosesIt) {
    WindowsStandin::ScriptedUser user;
    user.willChoose(u"Plain");
    ip->PutUpViewMenu(ip->GetMAXHWnd(), {0, 0});
    ASSERT_TRUE(view.window);
    EXPECT_THAT(user.menus().at(0).labels, ElementsAre(u"Plain", u"Close Extended View"));

    user.willChoose(u"Close Extended View");
    ip->PutUpViewMenu(view.window, {0, 0});
    EXPECT_EQ(view.window, nullptr);
    EXPECT_THAT(user.menus().at(1).labels, ElementsAre(u"Close Extended View")) << "no second Plain";
}

} // namespace
