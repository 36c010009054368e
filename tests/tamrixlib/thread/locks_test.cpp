#include "tamrixlib/thread/locks.h"
#include "tamrixlib/thread/semaphore.h"
#include "tests/support/common/failure.h"
#include "tests/tamrixlib/thread/waiting.h"

#include <windows/kernelrecords.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Tamrix;
using namespace Testing;

namespace {

TEST(Locks, ExcludeOtherThreadsUntilReleased) {
    SimpleLock lock;
    const auto isFree = [&] {
        bool taken = false;
        std::jthread([&] {
            if ((taken = lock.tryLock())) {
                lock.unlock();
            }
        }).join();
        return taken;
    };
    SimpleLock::Guard guard(lock);
    EXPECT_FALSE(isFree());
    guard.release();
    EXPECT_TRUE(isFree());

    RecursiveLock recursive;
    const RecursiveLock::Guard outer(recursive);
    const RecursiveLock::Guard inner(recursive);
}

TEST(Locks, ReadersShareAndNeverSeeHalfAWrite) {
    ReaderWriterLock lock;
    {
        const ReaderWriterLock::ReadGuard first(lock);
        std::jthread([&] { const ReaderWriterLock::ReadGuard second(lock); }).join();
    }

    // The readers never pause, so the writers finish only because a waiting writer goes first.
    constexpr int WRITES = 200;
    int left = 0;
    int right = 0;
    std::vector<std::jthread> threads;
    for (int pair = 0; pair < 2; ++pair) {
        threads.emplace_back([&] {
            for (bool done = false; !done;) {
                const ReaderWriterLock::ReadGuard guard(lock);
                EXPECT_EQ(left, right);
                done = left == 2 * WRITES;
            }
        });
        threads.emplace_back([&] {
            for (int i = 0; i < WRITES; ++i) {
                const ReaderWriterLock::WriteGuard guard(lock);
                ++left;
                ++right;
            }
        });
    }
}

TEST(Semaphore, CountsWithinItsLimits) {
    for (const auto& [initial, most] : {std::pair(2, 1), std::pair(-1, 0), std::pair(0, -1), std::pair(1, 0)}) {
        EXPECT_EQ(failureOf([=] { Semaphore(initial, most); }), "Invalid initial arguments to Tamrix::Semaphore.");
    }
    Semaphore semaphore(1, 1);
    EXPECT_FALSE(semaphore.signal());
    EXPECT_TRUE(semaphore.tryPass());
    EXPECT_FALSE(semaphore.tryPass());
    EXPECT_FALSE(semaphore.passOrWait(1));

    const std::jthread signaller([&] {
        Utils::sleep(10);
        semaphore.signal();
    });
    EXPECT_TRUE(semaphore.passOrWait(std::int64_t{1} << 32)) << "the low bits are 0, so there is no limit";
}

TEST(Thread, OwnsItsArgumentsAndSurvivesAJoinThatTimesOut) {
    Semaphore go;
    std::u16string name;
    Thread thread(
        STACK_SIZE,
        [&](const AutoPtr<String> wanted) {
            go.passOrWait();
            Utils::setThreadName(*wanted);
            name = WindowsStandin::threadRecord(GetCurrentThread())->name;
        },
        makeAuto<String>(u"Věra"));
    EXPECT_FALSE(thread.join(1));
    EXPECT_TRUE(thread.isJoinable());
    go.signal();
    EXPECT_TRUE(thread.join());
    EXPECT_FALSE(thread.isJoinable());
    EXPECT_EQ(name, u"V_ra");
}

TEST(Thread, IdealProcessorsStartOverWhenTheyRunOut) {
    const int processors = Utils::getLogicalProcessorCount();
    Stack<Thread> threads;
    Stack<ThreadHandle> handles;
    for (int i = 0; i < processors + 1; ++i) {
        handles.push(threads.emplace(STACK_SIZE, [] {}).handle());
    }
    Utils::assignThreadsToProcessors(handles);
    for (int i = 0; i < handles.size(); ++i) {
        const WindowsStandin::ThreadRecord record = *WindowsStandin::threadRecord(handles[i].native);
        EXPECT_EQ(record.affinity.Group * 64 + static_cast<int>(record.idealProcessor), i % processors);
        EXPECT_TRUE(record.affinity.Mask >> record.idealProcessor & 1);
        threads[i].join();
    }
}

} // namespace
