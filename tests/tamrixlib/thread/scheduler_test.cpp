#include "tamrixlib/common/exception.h"
#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/thread/semaphore.h"
#include "tests/support/common/failure.h"
#include "tests/tamrixlib/thread/waiting.h"

#include <windows/kernelrecords.h>

#include <gmock/gmock.h>

using namespace Tamrix;
using namespace Testing;
using testing::Each;
using testing::ElementsAre;

namespace {

class Job final : public Task {
public:
    using Task::getWorkerThreadIndex;
    using Task::isRoot;
    using Task::waitForAllSubtasks;
    using Task::yield;

    explicit Job(Function<void(Job&)> work) : work(std::move(work)) {}

    SharedPtr<Task> run() override {
        work(*this);
        return std::exchange(next, nullptr);
    }

    /// What `run` is to answer.
    SharedPtr<Task> next;

private:
    Function<void(Job&)> work;
};

class Scheduling : public testing::Test {
protected:
    SharedPtr<Job> submit(const Function<void(Job&)>& work, const TaskPriority priority = TaskPriority::NORMAL) {
        const auto job = makeShared<Job>(work);
        scheduler.submit(job, priority);
        return job;
    }

    /// Leaves one worker, and keeps it busy until `gate` is signalled.
    void occupyTheOnlyWorker() {
        scheduler.setParallelWorkerThreadsCount(1);
        ASSERT_TRUE(submit([this](Job&) { gate.passOrWait(); })->waitTillStarted(PATIENCE_MS));
    }

    template <typename TBody>
    void loop(const int count, const TBody& body, const Optional<std::int64_t>& timeout = {}) {
        parallelFor(0, count, 1, TaskPriority::NORMAL, scheduler, timeout, body);
    }

    Semaphore gate;
    Scheduler scheduler{"Pool"};
};

TEST_F(Scheduling, ALoopUsesEveryCore) {
    const int cores = Utils::getLogicalProcessorCount();
    scheduler.setWorkerThreadsPriority(SchedulerWorkerThreadPriority::LOW);
    std::atomic<int> arrived = 0;
    std::vector<int> visitsOfWorker(cores);
    // Twice as many indices as cores, so that even one core makes a task of it.
    loop(2 * cores, [&](int) {
        const int index = Scheduler::getWorkerThreadIndex().value();
        arrived += ++visitsOfWorker[index] == 1;
        EXPECT_TRUE(eventually([&] { return arrived == cores; }));

        const WindowsStandin::ThreadRecord record = *WindowsStandin::threadRecord(GetCurrentThread());
        EXPECT_EQ(String(record.name), "Pool_" + toStr(index));
        EXPECT_EQ(record.priority, THREAD_PRIORITY_IDLE);
        const volatile float tiny = std::numeric_limits<float>::min();
        EXPECT_EQ(std::bit_cast<int>(tiny / 2), 0) << "denormals are flushed";
    });
}

TEST_F(Scheduling, ALoopVisitsEachIndexOnce) {
    for (const auto& [count, grain] : {std::pair(0, 1), {1, 1}, {10, 10}, {11, 10}, {7, 0}, {5000, 1}, {5000, 15}}) {
        std::vector<int> visits(count);
        parallelFor(-3, count - 3, grain, TaskPriority::HIGH, scheduler, {}, [&](const int i) { ++visits.at(i + 3); });
        EXPECT_THAT(visits, Each(1)) << count << " indices, grain " << grain;
    }
}

TEST_F(Scheduling, ALoopSinglesOutOneThreadForProgress) {
    std::vector<std::uint32_t> reporters;
    loop(500, [&](int, const bool onFirstWorker) {
        if (onFirstWorker) {
            reporters.push_back(Utils::getThreadId());
        }
    });
    ASSERT_FALSE(reporters.empty());
    EXPECT_THAT(reporters, Each(reporters.front()));
}

TEST_F(Scheduling, ALoopRethrowsABodysException) {
    for (const int failing : {0, 37, 99}) {
        const auto failingLoop = [&] {
            loop(100, [&](const int i) {
                if (i == failing) {
                    throw Exception("Broken mesh");
                }
            });
        };
        EXPECT_EQ(failureOf(failingLoop), "Broken mesh");
        submit([&](Job&) { EXPECT_EQ(failureOf(failingLoop), "Broken mesh") << "in a task"; })->wait();
    }
}

TEST_F(Scheduling, ALoopThatCannotStartInTimeRunsOnTheCaller) {
    occupyTheOnlyWorker();
    std::vector<int> order;
    loop(
        3, [&](const int i) { order.push_back(i); }, 1);
    gate.signal();
    submit([](Job&) {}, TaskPriority::LOW)->wait();
    EXPECT_THAT(order, ElementsAre(0, 1, 2));
}

TEST_F(Scheduling, NestedWaitsFinishWithOneWorker) {
    scheduler.setParallelWorkerThreadsCount(0);
    EXPECT_EQ(scheduler.parallelWorkerThreadsCount(), 1);
    int visits = 0;
    loop(5, [&](int) { loop(5, [&](int) { loop(5, [&](int) { ++visits; }); }); });
    EXPECT_EQ(visits, 125);

    scheduler.setParallelWorkerThreadsCount(100'000);
    EXPECT_EQ(scheduler.parallelWorkerThreadsCount(), scheduler.maxParallelWorkerThreadsCount());
}

TEST_F(Scheduling, PriorityGoesFirstThenOwnNewestThenOldestFromOutside) {
    occupyTheOnlyWorker();
    std::string order;
    const auto note = [&](const char letter) { return [&order, letter](Job&) { order += letter; }; };
    const auto last = submit(note('f'), TaskPriority::LOW);
    submit(note('d'));
    submit(note('e'));
    submit(
        [&](Job&) {
            order += 'a';
            // Subtasks inherit the high priority.
            submit(note('c'), TaskPriority::LOW);
            submit(note('b'), TaskPriority::LOW);
        },
        TaskPriority::HIGH);
    gate.signal();
    last->wait();
    EXPECT_EQ(order, "abcdef");
}

TEST_F(Scheduling, YieldingRunsOnlyHigherPriorities) {
    scheduler.setParallelWorkerThreadsCount(1);
    std::string order;
    submit([&](Job& job) {
        submit([&](Job&) { order += 'c'; });
        submit([&](Job&) { order += 'a'; }, TaskPriority::ABOVE_NORMAL);
        job.yield();
        order += 'b';
    })->wait();
    EXPECT_EQ(order, "abc");
}

TEST_F(Scheduling, ATaskIsFinishedOnlyAfterItsContinuationsAndTheirSubtasks) {
    int runs = 0;
    std::uint64_t rootSeenFromBelow = 0;
    const auto root = submit([&](Job& job) {
        EXPECT_TRUE(job.isRoot());
        job.next = ++runs < 3 ? job.sharedFromThis() : makeShared<Job>([&](Job&) {
            submit([&](Job& subtask) {
                gate.passOrWait();
                rootSeenFromBelow = subtask.rootTaskId();
            });
        });
    });
    EXPECT_FALSE(root->waitFor(10));
    gate.signal();
    EXPECT_TRUE(root->waitFor(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(rootSeenFromBelow, root->rootTaskId());
}

TEST_F(Scheduling, ACancelledTaskFinishesWithoutRunning) {
    occupyTheOnlyWorker();
    const auto cancelled = submit([](Job&) { ADD_FAILURE(); });
    const auto other = submit([](Job&) {});
    EXPECT_TRUE(cancelled->cancel());
    gate.signal();
    cancelled->wait();
    other->wait();
    EXPECT_FALSE(cancelled->waitTillStarted(1));
    EXPECT_FALSE(other->cancel());
}

TEST_F(Scheduling, ExceptionsGoToTheTasksOwnWaitersAndToItsParentsWaitForSubtasks) {
    SharedPtr<Job> child;
    submit([&](Job& job) {
        child = submit([](Job&) { throw Exception("Out of tea"); });
        EXPECT_EQ(failureOf([&] { job.waitForAllSubtasks(); }), "Out of tea");
    })->wait();
    EXPECT_EQ(failureOf([&] { child->wait(); }), "Out of tea");
    EXPECT_TRUE(child->waitFor(0)) << "only looks";

    const auto failing = submit([](Job&) {
        Utils::sleep(5);
        throw Exception("Late");
    });
    const auto poll = [&] {
        while (!failing->waitFor(1)) {
        }
    };
    EXPECT_EQ(failureOf(poll), "Late");
}

TEST_F(Scheduling, MisuseIsReported) {
    EXPECT_THAT(failureOf([&] { scheduler.setWorkerThreadsPriority(SchedulerWorkerThreadPriority{3}); }),
                testing::StartsWith("STOP@"));
    EXPECT_EQ(scheduler.workerThreadsPriority(), SchedulerWorkerThreadPriority::NORMAL);
    EXPECT_EQ(failureOf([] { Job(nullptr).getWorkerThreadIndex(); }), "bad_optional_access");
}

} // namespace
