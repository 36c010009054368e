#include "tamrixlib/utility/debugprint.h"

#include <gmock/gmock.h>
#include <sstream>
#include <windows/kernelrecords.h>

using namespace Tamrix;
using namespace testing;

namespace {

constexpr std::int64_t HOUR = 3'600'000;

TEST(Timer, ExpiresAfterItsInterval) {
    Timer timer(HOUR);
    EXPECT_FALSE(timer.check());
    timer.subtract(HOUR);
    EXPECT_TRUE(timer.check());
    EXPECT_THAT(timer.getElapsed(), AllOf(Ge(HOUR), Lt(2 * HOUR)));
    timer.reset();
    EXPECT_FALSE(timer.check());

    timer = Timer(2 * HOUR, Timer::Flag::START_EXPIRED);
    EXPECT_TRUE(timer.check());
    EXPECT_EQ(timer.getInterval(), 2 * HOUR);
    EXPECT_FALSE(Timer(INT64_MAX).check());
}

/// Developer mode is read once, so each setting needs a process of its own. Exits with the number of debug texts.
[[noreturn]] void printWithDeveloperMode(const char* setting) {
    setenv("TAMRIX_DEVELOPER", setting, 1);
    debugPrint("Received:", 4, String(u"lines\nof text"));
    Detail::debugPrintImpl(std::wostringstream(L"wide"));
    { const Detail::FunctionElapsedTime timing("Function call: ", "Scene::parse"); }
    std::exit(static_cast<int>(WindowsStandin::takeDebugOutput().size()));
}

TEST(DebugPrint, SpeaksOnlyInDeveloperMode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string prefix = "#TAMRIX \\((0|[1-9][0-9]?)(:(0|[1-9][0-9]?)){2}\\)  ";
    EXPECT_EXIT(printWithDeveloperMode("1"), ExitedWithCode(3),
                prefix + "Received: 4 lines\n {17,20}of text\n" + prefix + "wide\n" + prefix +
                    ">>>  Function call:  Scene::parse took [0-9]+ ms\\.\n");
    EXPECT_EXIT(printWithDeveloperMode("0"), ExitedWithCode(0), "");
    EXPECT_EXIT(printWithDeveloperMode(""), ExitedWithCode(0), "");
}

} // namespace
