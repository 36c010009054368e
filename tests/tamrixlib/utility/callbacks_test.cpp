#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/utility/callbacks.h"
#include "tests/support/gui/pump.h"

#include <windows/toolkitstartup.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

using namespace Tamrix;
using Testing::pumpUntil;

namespace {

void passTime() {
    bool over = false;
    const DelayedCallback marker([&] { over = true; }, 50);
    std::ignore = pumpUntil([&] { return over; });
}

[[noreturn]] void countCallsWithoutDisplay() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    int onceCalls = 0;
    const DelayedCallback once([&] { ++onceCalls; }, 1);
    int cancelledCalls = 0;
    DelayedCallback cancelled([&] { ++cancelledCalls; }, 1);
    cancelled.cancel();

    auto selfDestroying = makeAuto<RepeatedCallback>();
    selfDestroying->set([&] { selfDestroying.reset(); });
    selfDestroying->start(1);

    // The function runs a loop of its own, in which its timer becomes due again.
    int repeatedCalls = 0;
    int nestedCalls = 0;
    RepeatedCallback repeated;
    repeated.set([&] {
        const int call = ++repeatedCalls;
        passTime();
        nestedCalls += repeatedCalls - call;
        return call < 3;
    });
    repeated.start(1);

    std::ignore = pumpUntil([&] { return repeatedCalls >= 3 && !selfDestroying; });
    passTime();
    std::cerr << "toolkit " << StartToolkit() << ", once " << onceCalls << ", cancelled " << cancelledCalls
              << ", repeated " << repeatedCalls << ", nested " << nestedCalls << '\n';
    std::_Exit(0);
}

TEST(Callbacks, FireWithoutADisplay) {
    // The toolkit is started once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(countCallsWithoutDisplay(), testing::ExitedWithCode(0),
                "toolkit 0, once 1, cancelled 0, repeated 3, nested 0\n");
}

} // namespace
