#include "tests/support/gui/pump.h"

#include <windows/errors.h>
#include <windows/toolkitstartup.h>
#include <windows/window.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gmock/gmock.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <thread>

using testing::ElementsAre;
using Testing::pumpPending;
using Testing::pumpUntil;

namespace {

class Messages : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartToolkit());
        WNDCLASSW windowClass{};
        windowClass.lpszClassName = CLASS_NAME;
        windowClass.lpfnWndProc = [](const HWND target, const UINT message, const WPARAM wParam, const LPARAM lParam) {
            if (message == WM_DESTROY || message == WM_NCDESTROY) {
                endings.emplace_back(target, message);
            }
            const bool isOurs = message == WM_APP || message == WM_TIMER;
            return isOurs ? (onMessage(wParam), LRESULT{1}) : DefWindowProcW(target, message, wParam, lParam);
        };
        ASSERT_TRUE(RegisterClassW(&windowClass));
        window = create(0, nullptr);
    }

    void TearDown() override {
        DestroyWindow(window);
        EXPECT_TRUE(UnregisterClassW(CLASS_NAME, nullptr));
        endings.clear();
    }

    static HWND create(const DWORD style, const HWND parent, const INT_PTR id = 0) {
        return CreateWindowExW(0, CLASS_NAME, nullptr, style, 0, 0, 0, 0, parent, reinterpret_cast<HMENU>(id), nullptr,
                               nullptr);
    }

    bool post(const WPARAM number = 0) const { return PostMessageW(window, WM_APP, number, 0); }

    static constexpr LPCWSTR CLASS_NAME = u"Listener";
    static inline std::function<void(WPARAM)> onMessage;
    static inline std::vector<std::pair<HWND, UINT>> endings;
    HWND window = nullptr;
};

TEST_F(Messages, FromOtherThreadsArriveInOrderOnTheWindowsThread) {
    std::vector<WPARAM> received;
    onMessage = [&, mainThread = std::this_thread::get_id()](const WPARAM number) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        received.push_back(number);
    };
    const std::jthread sender([this] {
        EXPECT_FALSE(DestroyWindow(window));
        EXPECT_EQ(SendMessageW(window, WM_APP, 1, 0), 1);
        post(2);
        post(3);
    });
    ASSERT_TRUE(pumpUntil([&] { return received.size() == 3; }));
    EXPECT_THAT(received, ElementsAre(1, 2, 3));
}

TEST_F(Messages, DoNotReachADeadWindow) {
    onMessage = [](WPARAM) { ADD_FAILURE(); };
    post();
    EXPECT_FALSE(UnregisterClassW(CLASS_NAME, nullptr));
    DestroyWindow(window);
    EXPECT_FALSE(post());
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 0);
    pumpPending();
}

TEST_F(Messages, AFamilyEndsFromTheTopAndIsReleasedFromTheBottom) {
    const HWND child = create(WS_CHILD, window, 12);
    const HWND owned = create(WS_POPUP, child);
    EXPECT_EQ(GetDlgItem(window, 12), child);
    EXPECT_EQ(GetParent(owned), window);

    SendMessageW(window, WM_CLOSE, 0, 0);
    using std::pair;
    EXPECT_THAT(endings, ElementsAre(pair(owned, WM_DESTROY), pair(owned, WM_NCDESTROY), pair(window, WM_DESTROY),
                                     pair(child, WM_DESTROY), pair(child, WM_NCDESTROY), pair(window, WM_NCDESTROY)));
}

TEST_F(Messages, TimersTickUntilKilledAndQuitEndsTheLoop) {
    int ticks = 0;
    onMessage = [&](const WPARAM id) {
        if (++ticks == 3) {
            EXPECT_TRUE(KillTimer(window, id));
            PostQuitMessage(5);
        }
    };
    SetTimer(window, 9, 10, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        DispatchMessageW(&message);
    }
    EXPECT_EQ(message.wParam, 5u);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(KillTimer(window, 9));
}

TEST_F(Messages, FlowInsideAModalDialogThatAMessageOpened) {
    wxDialog dialog(nullptr, wxID_ANY, "Modal");
    wxGUIEventLoop outer;
    onMessage = [&](const WPARAM step) {
        if (step == 1) {
            EXPECT_EQ(dialog.ShowModal(), wxID_YES);
            outer.Exit();
        } else if (step == 2) {
            SetTimer(window, 3, 10, nullptr);
        } else {
            KillTimer(window, 3);
            dialog.EndModal(wxID_YES);
        }
    };
    post(1);
    post(2);
    outer.Run();
}

TEST_F(Messages, EveryLoopServesAllThreeWorldsWhileTheQueueRefillsItself) {
    int argumentCount = 0;
    const QCoreApplication qt(argumentCount, nullptr);

    // Each loop runs until the given function answers true; that is asked from a message.
    using Done = std::function<bool()>;
    const auto runToolkitLoop = [this](const Done& done, auto& loop, const auto& run, const auto& exit) {
        onMessage = [&](WPARAM) { done() ? (void)exit(loop) : (void)post(); };
        run(loop);
    };
    const std::function<void(const Done&)> loops[] = {
        [&](const Done& done) {
            onMessage = [this](WPARAM) { post(); };
            EXPECT_TRUE(pumpUntil(done));
            onMessage = [](WPARAM) {};
            pumpPending();
        },
        [&](const Done& done) {
            wxGUIEventLoop loop;
            runToolkitLoop(
                done, loop, [](auto& wx) { wx.Run(); }, [](auto& wx) { wx.Exit(); });
        },
        [&](const Done& done) {
            QEventLoop loop;
            runToolkitLoop(
                done, loop, [](auto& own) { own.exec(); }, [](auto& own) { own.quit(); });
        },
    };

    for (const auto& runUntil : loops) {
        int outstanding = 4;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { --outstanding; });
        timer.StartOnce(5);
        QTimer::singleShot(5, [&] { --outstanding; });
        wxTheApp->CallAfter([&] { --outstanding; });
        // Painting is the least urgent of all.
        wxDialog dialog(nullptr, wxID_ANY, "Painted");
        dialog.Bind(wxEVT_PAINT,
                    [&, painted = false](wxPaintEvent&) mutable { outstanding -= !std::exchange(painted, true); });
        dialog.Show();

        post();
        runUntil([&] { return outstanding == 0; });
    }
}

TEST_F(Messages, KeepFlowingWhenTheApplicationObjectIsExchanged) {
    wxApp* const own = wxTheApp;
    int calls = 0;
    own->CallAfter([&] { ++calls; });
    SetToolkitApplication(std::make_unique<wxApp>());
    EXPECT_NE(wxTheApp, own);
    wxTheApp->CallAfter([&] { ++calls; });
    SetToolkitApplication(nullptr);
    EXPECT_EQ(wxTheApp, own);
    EXPECT_EQ(calls, 2);

    wxGUIEventLoop loop;
    onMessage = [&](WPARAM) { wxTheApp->CallAfter([&] { loop.Exit(); }); };
    post();
    loop.Run();
}

} // namespace
