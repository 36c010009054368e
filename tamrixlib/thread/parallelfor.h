#pragma once

#include "tamrixlib/thread/scheduler.h"

#include <algorithm>
#include <concepts>
#include <functional>

namespace Tamrix {

namespace Detail {

/// Calls `body(index)` for every index of [begin, end), halving the range until it is no longer than the grain.
/// Waiting for the task rethrows the first exception of any body; the parts that had not begun by then are left out.
///
/// A body may also take `(index, bool onFirstWorker)`. That is true on one thread only, the one that began the loop,
/// which makes it the place to report progress.
template <std::integral TIndex, typename TBody>
class ParallelForTask final : public Task {
    struct Loop {
        const TBody body;
        const TIndex grain;
        /// The task that the caller waits for. It is the ancestor of all the others, and they keep it alive.
        ParallelForTask& first;
        int firstWorker = -1;
        std::atomic<bool> failed = false;
    };

public:
    ParallelForTask(const TIndex begin, const TIndex end, TBody body, const TIndex grain)
        : begin(begin),
          end(end),
          ownLoop(makeAuto<Loop>(std::move(body), std::max<TIndex>(grain, 1), *this)),
          loop(*ownLoop) {}

    /// A part of a loop.
    ParallelForTask(const TIndex begin, const TIndex end, Loop& loop) : begin(begin), end(end), loop(loop) {}

    SharedPtr<Task> run() override {
        if (ownLoop) {
            loop.firstWorker = getWorkerThreadIndex();
        }
        if (loop.failed || end <= begin) {
            return {};
        }
        try {
            if (end - begin > loop.grain) {
                return split();
            }
            runRange(loop.body, begin, end, getWorkerThreadIndex() == loop.firstWorker);
        } catch (...) {
            loop.first.storeException(std::current_exception());
            loop.failed = true;
            // A task that submitted the loop also hears of it as of any subtask's failure.
            if (ownLoop) {
                throw;
            }
        }
        return {};
    }

    static void runRange(const TBody& body, const TIndex begin, const TIndex end, const bool onFirstWorker) {
        for (TIndex index = begin; index < end; ++index) {
            if constexpr (std::invocable<const TBody&, TIndex>) {
                body(index);
            } else {
                body(index, onFirstWorker);
            }
        }
    }

private:
    SharedPtr<Task> split() {
        const auto middle = static_cast<TIndex>(begin + (end - begin) / 2);
        Scheduler::getWorkerThreadScheduler()->submit(makeShared<ParallelForTask>(middle, end, loop),
                                                      TaskPriority::NORMAL);
        return makeShared<ParallelForTask>(begin, middle, loop);
    }

    const TIndex begin;
    const TIndex end;
    const AutoPtr<Loop> ownLoop;
    Loop& loop;
};

} // namespace Detail

/// Runs a Detail::ParallelForTask and waits for it. The calling thread runs the loop itself when the range is within
/// the grain, or when the scheduler is so busy that the task has not started within the time given.
template <std::integral TIndex, typename TBody>
void parallelFor(const std::type_identity_t<TIndex> begin, const TIndex end, const std::type_identity_t<TIndex> grain,
                 const TaskPriority priority, Scheduler& scheduler, const Optional<std::int64_t>& startTimeoutMs,
                 const TBody& body) {
    using Loop = Detail::ParallelForTask<TIndex, std::reference_wrapper<const TBody>>;
    if (end > begin && end - begin > grain) {
        const SharedPtr<Task> task = makeShared<Loop>(begin, end, std::cref(body), grain);
        scheduler.submit(task, priority);
        if (!startTimeoutMs || task->waitTillStarted(*startTimeoutMs) || !task->cancel()) {
            task->wait();
            return;
        }
    }
    Loop::runRange(std::cref(body), begin, end, true);
}

/// On the library's own scheduler, without a time limit.
template <std::integral TIndex, typename TBody>
void parallelFor(const std::type_identity_t<TIndex> begin, const TIndex end, const std::type_identity_t<TIndex> grain,
                 const TBody& body, const TaskPriority priority = TaskPriority::NORMAL) {
    parallelFor(begin, end, grain, priority, Scheduler::highPriorityInstance(), {}, body);
}

} // namespace Tamrix
