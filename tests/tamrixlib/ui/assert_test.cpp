#include "tamrixlib/common/assert.h"
#include "tests/support/common/failure.h"
#include "tests/support/gui/testframe.h"
#include "tests/support/gui/user.h"
#include "tests/support/lib/startedlib.h"

#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/toolkitstartup.h>

#include <csignal>
#include <gmock/gmock.h>
#include <thread>

namespace Testing {
namespace {

using namespace Tamrix;
using testing::HasSubstr;
using testing::MatchesRegex;

const std::u16string TITLE = u"Tamrix Assert dialog";
enum { DISMISS = 1234, IGNORE_THIS, IGNORE_ALL, CRASH, KILL, INSTRUCTIONS };

/// Sites are remembered for good, so each test takes lines that no other has had.
int newLine() {
    static int line = 0;
    return ++line;
}

void failAt(const int line) {
    EXPECT_TRUE(Detail::assertImpl({.file = "mesh.cpp", .line = line, .condition = "count > 0"}));
}

void failAndClick(const int line, const int button) {
    const When user(TITLE, [button](const HWND window) { click(GetDlgItem(window, button)); });
    failAt(line);
}

/// Fails the test, instead of hanging, if the window does open.
void failUnseen(const int line) {
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        ADD_FAILURE() << "The window opened";
        DestroyWindow(FindWindowW(nullptr, TITLE.c_str()));
    });
    failAt(line);
    KillTimer(nullptr, timer);
}

TEST(Assert, TheTextNamesTheSiteAndAnyValues) {
    const std::string buildLine = "\nBuild timestamp: [A-Za-z]{3} [ 0-9]{2} [0-9]{4} [0-9:]{8}, OS: [^\n]+";
    AssertParameters failure = {.file = "a.cpp", .line = 12, .condition = "x", .parameterNames = "x, y"};
    EXPECT_THAT(failure.toString().toStdString(), MatchesRegex("File: a.cpp\nLine: 12\nCondition: x" + buildLine));
    const std::wostringstream values(L"0, 5");
    failure.values = &values;
    EXPECT_THAT(failure.toString().toStdString(),
                MatchesRegex("File: a.cpp\nLine: 12\nCondition: x\nParameters: x, y\nValues:     0, 5" + buildLine));
}

TEST(Assert, AThreadsHandlerGoesBeforeTheGlobalOneUntilThatIsSet) {
    static std::string calls;
    calls.clear();
    const AssertHandler global = [](const AssertParameters&) { calls += 'g'; };
    const AssertHandler own = [](const AssertParameters&) { calls += 't'; };
    EXPECT_EQ(setCustomAssertHandler(global, AssertHandlerScope::ALL_THREADS), nullptr);
    EXPECT_EQ(setCustomAssertHandler(own, AssertHandlerScope::THIS_THREAD), global);
    failAt(0);
    std::thread(failAt, 0).join();
    EXPECT_EQ(setCustomAssertHandler(global, AssertHandlerScope::ALL_THREADS), own);
    failAt(0);
    EXPECT_EQ(calls, "tgg");

    EXPECT_THAT(failureOf([] { setCustomAssertHandler(nullptr, AssertHandlerScope(2)); }), HasSubstr("STOP@"));
    setCustomAssertHandler(nullptr, AssertHandlerScope::ALL_THREADS);
}

TEST(Assert, BeforeStartUpEachSiteShowsOneMessageBox) {
    const WindowsStandin::ScriptedUser user;
    const int line = newLine();
    failAt(line);
    // Another thread would wait for ever if the first had kept the lock.
    std::thread(failAt, line).join();
    ASSERT_EQ(user.messageBoxes().size(), 1U);
    EXPECT_EQ(user.messageBoxes()[0].caption, u"Tamrix Assert");
    EXPECT_THAT(String(user.messageBoxes()[0].text).toStdString(),
                HasSubstr("called at application start. The original assert was:\n\n File: mesh.cpp"));
}

class AssertWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartToolkit());
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    StartedLib lib;
};

TEST_F(AssertWindow, ComesBackUntilItsSiteIsIgnored) {
    const int line = newLine();
    failAndClick(line, DISMISS);
    {
        const When user(TITLE, [](const HWND window) {
            WindowsStandin::takeShellRecords();
            click(GetDlgItem(window, INSTRUCTIONS));
            EXPECT_EQ(WindowsStandin::takeShellRecords().size(), 1U);
            EXPECT_NE(textOf(GetDlgItem(window, 0)).find(u"\r\nCondition: count > 0\r\n"), std::u16string::npos);
            closeWindow(window);
        });
        failAt(line);
    }
    failAndClick(line, IGNORE_THIS);
    failUnseen(line);
    failAndClick(newLine(), DISMISS);
}

TEST_F(AssertWindow, DismissingAnInnerWindowLeavesTheOuterOneToBeAnswered) {
    const int outerLine = newLine();
    {
        const When user(TITLE, [](const HWND outer) {
            SetWindowTextW(outer, u"Outer");
            failAndClick(newLine(), DISMISS);
            PostMessageW(outer, WM_COMMAND, IGNORE_THIS, 0);
        });
        failAt(outerLine);
    }
    failUnseen(outerLine);
}

TEST_F(AssertWindow, ItsOtherButtonsActOnTheWholeProcess) {
    const auto press = [](const int button) {
        const When user(TITLE, [button](const HWND window) { SendDlgItemMessageW(window, button, BM_CLICK, 0, 0); });
        failAt(newLine());
    };
    const auto crash = [&] {
        std::signal(SIGSEGV, [](int) { std::_Exit(SIGSEGV); });
        press(CRASH);
    };
    const auto ignoreAll = [&] {
        press(IGNORE_ALL);
        failUnseen(newLine());
        std::_Exit(HasFailure() ? 2 : 0);
    };
    EXPECT_EXIT(press(KILL), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(crash(), testing::ExitedWithCode(SIGSEGV), "");
    EXPECT_EXIT(ignoreAll(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Testing
