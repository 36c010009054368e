#pragma once

#include "tamrixlib/api.h"

#include <cstdint>

namespace Tamrix {

/// Storage in pages of its own, for a large block that lives for one task: freeing it hands the pages back to the
/// system at once, where the heap would keep them for later blocks, perhaps through the peak of what follows. Blocks
/// take whole pages, so it is not for small ones. Any thread may free them.
struct PageAllocator {
    /// The alignment is at most `ALIGNMENT`. Never returns null: exhausted memory throws BadAlloc.
    [[nodiscard]] static TAMRIXLIB_API void* allocateBytes(std::uint64_t bytes);
    static TAMRIXLIB_API void deallocate(void* block) noexcept;

    template <typename T>
    [[nodiscard]] static T* allocate(const std::int64_t count) {
        static_assert(alignof(T) <= ALIGNMENT);
        // A product that would wrap asks for everything instead, which fails like any exhausted memory.
        const auto items = static_cast<std::uint64_t>(count);
        const std::uint64_t bytes = items > UINT64_MAX / sizeof(T) ? UINT64_MAX : items * sizeof(T);
        return static_cast<T*>(allocateBytes(bytes));
    }

    static constexpr std::uint64_t ALIGNMENT = 64;
};

} // namespace Tamrix
