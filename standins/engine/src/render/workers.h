#pragma once

#include "tamrixlib/utility/function.h"

#include <engine/core.h>

#include <atomic>

namespace Tamrix::Engine {

/// The threads of one render. They work at low priority, so that the application's own loops go first.
class Workers {
public:
    /// A count of 0 is all of the scheduler's workers, -1 all but one.
    Workers(Scheduler& scheduler, int count, const std::atomic<ResultState>& state);

    int getThreadCount() const { return threadCount; }

    bool isStopping() const { return state.load(std::memory_order_relaxed) != ResultState::OK; }

    /// Calls the body for 0 to count - 1, taking `grain` indices at a time, and rethrows the first exception. When the
    /// render is stopping it answers false, and some indices may have been left out.
    bool forEach(std::int64_t count, int grain, const Function<void(std::int64_t)>& body) const;

    /// As `forEach`, and meanwhile calls `inOrder` on the calling thread for 0 to count - 1 in turn, each index once
    /// the body of its run of `grain` indices has returned; on a worker thread, after all bodies. When the render is
    /// stopping, or a body or `inOrder` has thrown, `inOrder` stops before a run that has not been done.
    bool forEachInOrder(std::int64_t count, int grain, const Function<void(std::int64_t)>& body,
                        const Function<void(std::int64_t)>& inOrder) const;

private:
    Scheduler& scheduler;
    const int threadCount;
    const std::atomic<ResultState>& state;
};

} // namespace Tamrix::Engine
