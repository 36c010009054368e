#include "standins/host/src/core/blockpool.h"

#include "standins/host/src/core/shortlock.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <utility>

namespace HostStandin::BlockPool {
namespace {

/// Blocks of up to this size are pooled, larger ones left to the allocator.
constexpr std::size_t LARGEST = 512;
constexpr std::size_t GRAIN = alignof(std::max_align_t);
constexpr std::size_t SIZES = LARGEST / GRAIN;
constexpr std::size_t STRETCH = std::size_t(2) << 20;
/// A part of a stretch, and a whole number of pages.
constexpr std::size_t READY_AT_ONCE = std::size_t(128) << 10;

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer tells a freed block from a live one only for blocks of its own allocator.
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

class Pool {
public:
    void* allocate(const std::size_t size) {
        const std::size_t kind = sizeKind(size);
        const std::scoped_lock lock(mutex);
        if (FreeBlock* block = freed[kind]) {
            freed[kind] = block->next;
            return block;
        }
        const std::size_t rounded = (kind + 1) * GRAIN;
        if (std::size_t(end - next) < rounded) {
            // What is left of the former stretch is smaller than any block that ran out of room, and stays unused.
            startStretch();
        }
        if (next + rounded > ready) {
            makeReady();
        }
        return std::exchange(next, next + rounded);
    }

    void release(void* const block, const std::size_t size) {
        const std::size_t kind = sizeKind(size);
        const std::scoped_lock lock(mutex);
        freed[kind] = new (block) FreeBlock{freed[kind]};
    }

private:
    static std::size_t sizeKind(const std::size_t size) { return size == 0 ? 0 : (size - 1) / GRAIN; }

    void startStretch() {
        void* const stretch = mmap(nullptr, STRETCH, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (stretch == MAP_FAILED) {
            throw std::bad_alloc();
        }
        next = static_cast<std::byte*>(stretch);
        ready = next;
        end = next + STRETCH;
    }

    /// The pages that the next blocks take are made ready in one call, rather than faulted in one by one; a few at a
    /// time, so that a process with few nodes holds no more of a stretch than it uses. A system that cannot do this
    /// faults them in as they are used.
    void makeReady() {
#ifdef MADV_POPULATE_WRITE
        madvise(ready, READY_AT_ONCE, MADV_POPULATE_WRITE);
#endif
        ready += READY_AT_ONCE;
    }

    ShortLock mutex;
    std::byte* next = nullptr;
    /// Where the pages that have not been made ready start.
    std::byte* ready = nullptr;
    std::byte* end = nullptr;
    std::array<FreeBlock*, SIZES> freed{};
};

/// Never torn down: objects may be released after the host's statics are gone.
constinit Pool pool;
static_assert(std::is_trivially_destructible_v<Pool>, "blocks may be released after the host's statics are gone");

} // namespace

void* allocate(const std::size_t bytes) {
    return POOLED && bytes <= LARGEST ? pool.allocate(bytes) : ::operator new(bytes);
}

void release(void* const block, const std::size_t bytes) noexcept {
    if (!block) {
        return;
    }
    if (POOLED && bytes <= LARGEST) {
        pool.release(block, bytes);
    } else {
        ::operator delete(block, bytes);
    }
}

} // namespace HostStandin::BlockPool
