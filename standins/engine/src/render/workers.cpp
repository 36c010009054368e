#include "standins/engine/src/render/workers.h"

#include "tamrixlib/thread/scheduler.h"

#include <algorithm>
#include <memory>

namespace Tamrix::Engine {
namespace {

class Lane final : public Task {
public:
    explicit Lane(Function<void()> work) : work(std::move(work)) {}

    SharedPtr<Task> run() override {
        work();
        return {};
    }

private:
    const Function<void()> work;
};

int resolveThreadCount(const int wanted, const int available) {
    return std::clamp(wanted > 0 ? wanted : available + wanted, 1, available);
}

/// Calls `inOrder` for the indices of each run as soon as it and those before it are done, until a run is left undone
/// because every lane has ended.
void followRuns(const std::int64_t runCount, const int grain, const std::int64_t count,
                const std::atomic<bool>* const done, std::atomic<std::int64_t>& signals,
                const std::atomic<int>& lanesLeft, const Function<void(std::int64_t)>& inOrder) {
    for (std::int64_t run = 0; run < runCount; ++run) {
        for (std::int64_t seen = signals.load(std::memory_order_acquire); !done[run].load(std::memory_order_acquire);
             seen = signals.load(std::memory_order_acquire)) {
            if (lanesLeft.load(std::memory_order_acquire) == 0 && !done[run].load(std::memory_order_acquire)) {
                return;
            }
            signals.wait(seen, std::memory_order_acquire);
        }
        for (std::int64_t index = run * grain; index < std::min((run + 1) * grain, count); ++index) {
            inOrder(index);
        }
    }
}

} // namespace

Workers::Workers(Scheduler& scheduler, const int count, const std::atomic<ResultState>& state)
    : scheduler(scheduler),
      threadCount(resolveThreadCount(count, scheduler.parallelWorkerThreadsCount())),
      state(state) {}

bool Workers::forEach(const std::int64_t count, const int grain, const Function<void(std::int64_t)>& body) const {
    return forEachInOrder(count, grain, body, {});
}

bool Workers::forEachInOrder(const std::int64_t count, const int grain, const Function<void(std::int64_t)>& body,
                             const Function<void(std::int64_t)>& inOrder) const {
    std::atomic<std::int64_t> next = 0;
    std::atomic<bool> failed = false;
    std::exception_ptr failure;
    const auto fail = [&] {
        if (!failed.exchange(true)) {
            failure = std::current_exception();
        }
    };

    const std::int64_t runCount = count > 0 ? (count + grain - 1) / grain : 0;
    // Each run is marked done when its bodies have returned; `signals` counts the runs done and the lanes ended, so
    // that the calling thread can sleep until one of them has changed.
    const std::unique_ptr<std::atomic<bool>[]> done(inOrder ? new std::atomic<bool>[runCount]() : nullptr);
    std::atomic<std::int64_t> signals = 0;
    std::atomic<int> lanesLeft = 0;
    const auto signal = [&] {
        signals.fetch_add(1, std::memory_order_release);
        signals.notify_all();
    };

    const Function<void()> work = [&] {
        try {
            for (std::int64_t first = 0; !failed && !isStopping() && (first = next.fetch_add(grain)) < count;) {
                for (std::int64_t index = first; index < std::min(first + grain, count); ++index) {
                    body(index);
                }
                if (done) {
                    done[first / grain].store(true, std::memory_order_release);
                    signal();
                }
                Scheduler::yieldToHigherTasksPriority();
            }
        } catch (...) {
            fail();
        }
        lanesLeft.fetch_sub(1, std::memory_order_release);
        if (done) {
            signal();
        }
    };

    // All lanes exist before the first starts, so that running out of memory cannot leave one with a dead stack frame.
    Stack<SharedPtr<Task>> lanes(int(std::min<std::int64_t>(threadCount, runCount)));
    std::ranges::generate(lanes, [&] { return makeShared<Lane>(work); });
    lanesLeft.store(lanes.size(), std::memory_order_relaxed);
    for (const SharedPtr<Task>& lane : lanes) {
        scheduler.submit(lane, TaskPriority::LOW);
    }
    const auto follow = [&] {
        try {
            followRuns(runCount, grain, count, done.get(), signals, lanesLeft, inOrder);
        } catch (...) {
            fail();
        }
    };
    // A worker waits for the lanes by running tasks, perhaps the lanes themselves, and follows them afterwards.
    const bool alongside = inOrder && !Scheduler::isWorkerThread();
    if (alongside) {
        follow();
    }
    for (const SharedPtr<Task>& lane : lanes) {
        lane->wait();
    }
    if (inOrder && !alongside) {
        follow();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !isStopping();
}

} // namespace Tamrix::Engine
