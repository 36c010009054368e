#include "tamrixlib/common/exception.h"
#include "tamrixlib/thread/mainthread.h"
#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/thread/semaphore.h"
#include "tamrixlib/thread/standbythread.h"
#include "tamrixlib/utility/callbacks.h"
#include "tamrixlib/utility/lowmemorychecker.h"
#include "tests/support/common/failure.h"
#include "tests/support/gui/pump.h"
#include "tests/support/lib/startedlib.h"
#include "tests/tamrixlib/thread/waiting.h"

#include <windows/kernelrecords.h>
#include <windows/messages.h>

#include <gmock/gmock.h>

using namespace Tamrix;
using namespace Testing;
using Utils::executeInMainThread;
using WindowsStandin::runningThreadCount;
using enum Utils::ExecuteMainThread;

namespace {

TEST(LibStartup, RepeatsAndNestsAndLeavesNoThread) {
    for (int round = 0; round < 5; ++round) {
        {
            const StartedLib outer;
            { const StartedLib inner; }
            EXPECT_EQ(runningThreadCount(), Utils::getLogicalProcessorCount());
            std::atomic<int> sum = 0;
            parallelFor(0, 100, 1, [&](const int i) { executeInMainThread([&sum, i] { sum += i; }); });
            EXPECT_TRUE(pumpUntil([&] { return sum == 4950; }));
        }
        EXPECT_EQ(runningThreadCount(), 0);
    }

    Lib::shutdown();
    Lib::startup();
    EXPECT_EQ(runningThreadCount(), 0) << "that start-up only made up for the extra shut-down";
}

TEST(LibStartup, WorkLeftInTheQueueDoesNotBlockTheNextSession) {
    std::string order;
    {
        const StartedLib first;
        executeInMainThread([&] { order += 'a'; }, ALWAYS_QUEUE);
    }
    EXPECT_FALSE(executeInMainThread([&] { order += 'b'; }, ALWAYS_QUEUE));
    const StartedLib second;
    EXPECT_TRUE(executeInMainThread([&] { order += 'c'; }, ALWAYS_QUEUE));
    pumpPending();
    EXPECT_EQ(order, "abc");
}

class MainThread : public testing::Test {
protected:
    Function<void()> note(const char letter) {
        return [this, letter] { order += letter; };
    }

    StartedLib lib;
    std::string order;
};

TEST_F(MainThread, QueuedFunctionsNestOnlyWhenAllowed) {
    executeInMainThread(
        [&] {
            executeInMainThread(note('e'));
            executeInMainThread(note('c'), {ALWAYS_QUEUE, ALLOW_NESTING});
            executeInMainThread(note('b'), ALLOW_NESTING);
            pumpPending();
            order += 'd';
        },
        ALWAYS_QUEUE);
    EXPECT_TRUE(executeInMainThread(note('a')));
    EXPECT_EQ(order, "a");
    EXPECT_TRUE(Lib::runSingleEventLoopIteration() && pumpUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, "abcde");
}

TEST_F(MainThread, TheExclusiveQueueIsAnnouncedOnceAndTheOtherEachTime) {
    Thread(STACK_SIZE, [&] {
        for (int i = 0; i < 10; ++i) {
            executeInMainThread(note('x'));
            executeInMainThread(note('n'), ALLOW_NESTING);
        }
    }).join();
    for (const auto& [id, expected] : {std::pair(0x9239u, 1), std::pair(0x923Au, 10)}) {
        int count = 0;
        for (MSG message; PeekMessageW(&message, nullptr, id, id, PM_REMOVE); ++count) {
            DispatchMessageW(&message);
        }
        EXPECT_EQ(count, expected);
    }
    EXPECT_EQ(order, "xxxxxxxxxxnnnnnnnnnn");
}

TEST_F(MainThread, AnExceptionDoesNotStrandTheFunctionsBehindIt) {
    executeInMainThread([] { throw Exception("Careless"); }, ALWAYS_QUEUE);
    executeInMainThread(note('a'), ALWAYS_QUEUE);
    failureOf(pumpPending);
    EXPECT_TRUE(pumpUntil([&] { return order == "a"; }));
}

TEST_F(MainThread, WorkFromAStandbyThreadArrivesWhileATimerTicks) {
    std::atomic<int> ticks = 0;
    RepeatedCallback progress;
    progress.set([&] { ++ticks; });
    progress.start(100);

    StandbyThread render;
    render.invoke([&] {
        Semaphore done;
        while (ticks < 3) {
            executeInMainThread([&] {
                EXPECT_TRUE(Utils::isMainThread());
                order += 'x';
                done.signal();
            });
            done.passOrWait();
        }
    });
    EXPECT_TRUE(pumpUntil([&] { return !render.isRunning(); }));
    EXPECT_FALSE(order.empty());
}

TEST(StandbyThread, RunsOneFunctionAfterAnotherOnOneThread) {
    { const StandbyThread unused; }
    std::vector<WindowsStandin::ThreadRecord> records;
    const auto record = [&] { records.push_back(*WindowsStandin::threadRecord(GetCurrentThread())); };
    {
        StandbyThread standby;
        standby.configure(STACK_SIZE, "Render");
        standby.waitForThis();
        EXPECT_EQ(runningThreadCount(), 0);

        Semaphore gate;
        standby.invoke([&] { gate.passOrWait(); });
        EXPECT_TRUE(standby.isRunning());
        gate.signal();
        standby.waitForThis();
        EXPECT_FALSE(standby.isRunning());

        standby.invoke(record, true);
        standby.invoke(record, false);
        EXPECT_EQ(runningThreadCount(), 1);
    }
    EXPECT_EQ(runningThreadCount(), 0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, u"Render");
    EXPECT_TRUE(records[0].background);
    EXPECT_FALSE(records[1].background);
}

/// Lets the timers that are due within that time fire.
void passTime(const std::int64_t milliseconds) {
    bool over = false;
    const DelayedCallback marker([&] { over = true; }, milliseconds);
    ASSERT_TRUE(pumpUntil([&] { return over; }));
}

TEST(Callbacks, DelayedOnesFireOnceUnlessCancelledOrDestroyed) {
    std::string fired;
    DelayedCallback once([&] { fired += 'a'; }, -5);
    DelayedCallback cancelled([&] { fired += 'b'; }, 0);
    const DelayedCallback unscheduled([&] { fired += 'c'; });
    {
        const DelayedCallback destroyed([&] { fired += 'd'; }, 1);
    }
    cancelled.cancel();
    passTime(20);
    EXPECT_EQ(fired, "a");

    once = [] { throw Exception("Now"); };
    EXPECT_EQ(failureOf([&] { once.executeImmediately(); }), "Now");
    EXPECT_TRUE(once);
    EXPECT_FALSE(DelayedCallback());
}

TEST(Callbacks, RepeatedOnesOutliveExceptionsAndStopOnFalse) {
    int calls = 0;
    RepeatedCallback repeated;
    repeated.set([&] { return ++calls == 1 ? throw 7 : calls < 3; });
    repeated.start(0);

    auto selfDestroying = makeAuto<RepeatedCallback>();
    selfDestroying->set([&] {
        selfDestroying.reset();
        return static_cast<bool>(selfDestroying);
    });
    selfDestroying->start(1);

    ASSERT_TRUE(pumpUntil([&] { return calls >= 3 && !selfDestroying; }));
    passTime(20);
    EXPECT_EQ(calls, 3);
}

TEST(LowMemoryChecker, CallsOncePerIntervalWhileMemoryIsLow) {
    static std::atomic<int> calls;
    calls = 0;
    WindowsStandin::overrideLowMemory(false);
    LowSystemMemoryChecker patient(3'600'000);
    patient.start(nullptr);
    EXPECT_EQ(runningThreadCount(), 0);
    patient.start([] { ADD_FAILURE(); });
    patient.start([] { ++calls; });
    EXPECT_EQ(runningThreadCount(), 1);

    WindowsStandin::overrideLowMemory(true);
    EXPECT_TRUE(eventually([] { return calls == 1; }));
    patient.stop();
    EXPECT_EQ(calls, 1);

    LowSystemMemoryChecker eager(1);
    eager.start([] { ++calls; });
    EXPECT_TRUE(eventually([] { return calls > 3; }));
    WindowsStandin::overrideLowMemory({});
}

} // namespace
