#pragma once

// Room for a large array, made ready by several workers at once.

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/thread/parallelfor.h"

#include <type_traits>

namespace Tamrix {

/// The system hands out fresh memory a page at a time, as it is first written, and it does that for several threads
/// at once much faster than for one. This makes room for `needed` items and has the workers write to every page of
/// the room past the items, so that the thread that fills it in order later finds it at hand.
template <typename T, typename TSize, typename TAllocator>
requires std::is_trivially_copyable_v<T>
void reserveInParallel(Stack<T, TSize, TAllocator>& items, const std::int64_t needed,
                       Scheduler& scheduler = Scheduler::highPriorityInstance()) {
    constexpr std::int64_t PAGE_SIZE = 4096;
    constexpr std::int64_t PAGES_PER_TASK = 256;
    items.ensureCapacity(needed);
    // Only the room past the items, which holds no objects yet.
    auto* const start = reinterpret_cast<volatile char*>(items.data() + items.size());
    const std::int64_t bytes = std::int64_t(sizeof(T)) * (items.capacity() - items.size());
    const std::int64_t pages = (bytes + PAGE_SIZE - 1) / PAGE_SIZE;
    parallelFor(std::int64_t(0), pages, PAGES_PER_TASK, TaskPriority::NORMAL, scheduler, {},
                [&](const std::int64_t page) { start[page * PAGE_SIZE] = 0; });
}

} // namespace Tamrix
