#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/thread/locks.h"
#include "tamrixlib/thread/scheduler.h"

#include <host/bitmap.h>

namespace Tamrix {

using BitmapPtr = OwnedBitmap;

/// Rows for filling a bitmap in parallel: one for each worker of a scheduler, and one that all other threads share.
class PerThreadRowBuffers {
public:
    using Row = Array<BMM_Color_64>;

    PerThreadRowBuffers(Scheduler& scheduler, const int width)
        : scheduler(scheduler), rows(scheduler.maxParallelWorkerThreadsCount() + 1) {
        for (Row& row : rows) {
            row = Row(std::max(width, 0));
        }
    }

    /// Calls `use` with a row that no other thread touches meanwhile.
    template <typename TUse>
    void withRow(const TUse& use) {
        if (const Optional<int> worker = Scheduler::getWorkerThreadIndex();
            worker && Scheduler::getWorkerThreadScheduler() == &scheduler) {
            use(rows[*worker + 1]);
        } else {
            const SimpleLock::Guard guard(sharedRowLock);
            use(rows[0]);
        }
    }

private:
    SimpleLock sharedRowLock;
    const Scheduler& scheduler;
    Array<Row> rows;
};

} // namespace Tamrix
