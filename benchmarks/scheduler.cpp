// A parallel loop against the same work split over plain threads.

#include "benchmarks/budget.h"
#include "tamrixlib/thread/parallelfor.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace Bench {

namespace {

using namespace std::chrono_literals;

constexpr int TASK_COUNT = 100000;

void workTenMicroseconds(int /*index*/) {
    const auto end = std::chrono::steady_clock::now() + 10us;
    while (std::chrono::steady_clock::now() < end) {
    }
}

void runOnPlainThreads() {
    const int count = Tamrix::Scheduler::highPriorityInstance().parallelWorkerThreadsCount();
    std::vector<std::jthread> threads;
    for (int first = 0; first < count; ++first) {
        threads.emplace_back([first, count] {
            for (int index = first; index < TASK_COUNT; index += count) {
                workTenMicroseconds(index);
            }
        });
    }
}

void runOnScheduler() {
    Tamrix::parallelFor(0, TASK_COUNT, 1, &workTenMicroseconds);
}

constexpr std::chrono::duration<double> IDLE_TIME = 200ms;

/// The processor time that the whole process uses while nothing is asked of it.
double busySecondsWhileIdle() {
    runOnScheduler();
    const std::clock_t start = std::clock();
    std::this_thread::sleep_for(IDLE_TIME);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

const Registered BUDGETS[] = {
    Budget{"parallel loop: 100,000 tasks of 10 us", 1.3,
           [] {
               return Trials{timed(runOnScheduler), timed(runOnPlainThreads)};
           }},
    Budget{"idle workers: processor time", 0.01,
           [] {
               return Trials{busySecondsWhileIdle, [] { return IDLE_TIME.count(); }};
           },
           2},
};

} // namespace

} // namespace Bench
