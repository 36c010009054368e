#pragma once

#include "tamrixlib/api.h"

#include <cstddef>
#include <cstdint>

namespace Tamrix {

/// Allocates a block that any library of the product may free. The alignment is a power of two, at most 32768.
/// Never returns null: an exhausted heap throws BadAlloc.
[[nodiscard]] TAMRIXLIB_API void* tamrixMalloc(std::uint64_t size, std::uint64_t alignment);

/// Frees a block of tamrixMalloc. Null is ignored.
TAMRIXLIB_API void tamrixFree(void* block) noexcept;

/// Gives a block of tamrixMalloc, taken with the same alignment, a new size, keeping as many of its first bytes as both
/// sizes hold; it may move. When there is no memory for it, the block stays as it was and BadAlloc is thrown. A null
/// block is allocated anew.
[[nodiscard]] TAMRIXLIB_API void* tamrixResize(void* block, std::uint64_t size, std::uint64_t alignment);

/// Bytes in the live blocks of tamrixMalloc, their headers and alignment slack included.
TAMRIXLIB_API std::int64_t getAllocatedMemory();

/// The highest getAllocatedMemory since the library was loaded or the peak was reset. Each thread adds its own count to
/// it once that has changed by 64 KiB, and when it ends, so that the peak may be that much behind.
TAMRIXLIB_API std::int64_t getPeakAllocatedMemory();

/// Sets the peak to zero; the allocations that follow raise it again.
TAMRIXLIB_API void resetPeakAllocatedMemory();

/// Where containers get their raw storage.
struct HeapAllocator {
    template <typename T>
    [[nodiscard]] static T* allocate(const std::int64_t count) {
        // A product that would wrap asks for everything instead, which fails like any exhausted heap.
        const auto items = static_cast<std::uint64_t>(count);
        const std::uint64_t bytes = items > UINT64_MAX / sizeof(T) ? UINT64_MAX : items * sizeof(T);
        return static_cast<T*>(tamrixMalloc(bytes, alignof(T)));
    }

    /// For blocks of `allocate` that hold only trivially copyable elements.
    template <typename T>
    [[nodiscard]] static T* resize(T* block, const std::int64_t count) {
        const auto items = static_cast<std::uint64_t>(count);
        const std::uint64_t bytes = items > UINT64_MAX / sizeof(T) ? UINT64_MAX : items * sizeof(T);
        return static_cast<T*>(tamrixResize(block, bytes, alignof(T)));
    }

    static void deallocate(void* block) noexcept { tamrixFree(block); }
};

} // namespace Tamrix
