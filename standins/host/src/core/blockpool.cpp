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
/// Sizes are rounded up to a multiple of this. The objects of a node need no wider alignment than a pointer, and a
/// coarser grain would leave a gap after most of them.
constexpr std::size_t GRAIN = alignof(void*);
/// Blocks whose size is a multiple of this are aligned to it, as an object of such a size may need, with a gap before
/// them where the stretch is not.
constexpr std::size_t WIDEST = alignof(std::max_align_t);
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

/// Blocks of one size, linked through their first bytes.
struct FreeChain {
    FreeBlock* first = nullptr;
    /// The block that was put there first, after which the rest of a chain is hung on.
    FreeBlock* last = nullptr;
    std::size_t count = 0;

    void push(void* const block) {
        first = new (block) FreeBlock{first};
        if (count++ == 0) {
            last = first;
        }
    }
    FreeBlock* pop() {
        FreeBlock* const block = first;
        first = block->next;
        if (--count == 0) {
            last = nullptr;
        }
        return block;
    }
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
        // Stretches start at a page, so the gap is at most WIDEST - GRAIN, after which the block is aligned.
        const std::size_t gap = rounded % WIDEST == 0 ? -reinterpret_cast<std::uintptr_t>(next) % WIDEST : 0;
        if (std::size_t(end - next) < gap + rounded) {
            // What is left of the former stretch is smaller than any block that ran out of room, and stays unused.
            startStretch();
            return allocateInStretch(rounded, 0);
        }
        return allocateInStretch(rounded, gap);
    }

    /// Hands a whole chain of freed blocks back at once.
    void release(const std::size_t kind, FreeChain& chain) {
        const std::scoped_lock lock(mutex);
        chain.last->next = freed[kind];
        freed[kind] = chain.first;
        chain = {};
    }

    static std::size_t sizeKind(const std::size_t size) { return size == 0 ? 0 : (size - 1) / GRAIN; }

private:
    void* allocateInStretch(const std::size_t rounded, const std::size_t gap) {
        next += gap;
        if (next + rounded > ready) {
            makeReady();
        }
        return std::exchange(next, next + rounded);
    }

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

/// The blocks that a thread has freed, which it takes again first, so that a thread that deletes objects one by one,
/// or deletes and makes them in turn, takes the pool's lock only once for every so many of them. Plain values, which
/// outlast the thread's own objects: what a thread releases after it has handed its blocks back as it ended goes
/// straight to the pool.
struct ThreadBlocks {
    /// Freed blocks of one size that a thread keeps at most.
    static constexpr std::size_t KEPT = 64;

    std::array<FreeChain, SIZES> chains{};
    bool handsBack = false;
    bool ended = false;
};
[[gnu::tls_model("initial-exec")]] constinit thread_local ThreadBlocks threadBlocks{};
static_assert(std::is_trivially_destructible_v<ThreadBlocks>,
              "blocks may be released after the thread's objects are gone");

/// Made on a thread's first release, to hand its blocks back to the pool when the thread ends.
struct HandBack {
    HandBack() = default;
    HandBack(const HandBack&) = delete;
    HandBack& operator=(const HandBack&) = delete;
    ~HandBack() {
        for (std::size_t kind = 0; kind < SIZES; ++kind) {
            if (threadBlocks.chains[kind].count > 0) {
                pool.release(kind, threadBlocks.chains[kind]);
            }
        }
        threadBlocks.ended = true;
    }
};

void* takeBlock(const std::size_t size) {
    FreeChain& chain = threadBlocks.chains[Pool::sizeKind(size)];
    return chain.count > 0 ? chain.pop() : pool.allocate(size);
}

void keepBlock(void* const block, const std::size_t size) {
    if (!threadBlocks.handsBack) {
        [[maybe_unused]] thread_local const HandBack handBack;
        threadBlocks.handsBack = true;
    }
    const std::size_t kind = Pool::sizeKind(size);
    FreeChain& chain = threadBlocks.chains[kind];
    chain.push(block);
    if (threadBlocks.ended || chain.count >= ThreadBlocks::KEPT) {
        pool.release(kind, chain);
    }
}

} // namespace

void* allocate(const std::size_t bytes) {
    return POOLED && bytes <= LARGEST ? takeBlock(bytes) : ::operator new(bytes);
}

void release(void* const block, const std::size_t bytes) noexcept {
    if (!block) {
        return;
    }
    if (POOLED && bytes <= LARGEST) {
        keepBlock(block, bytes);
    } else {
        ::operator delete(block, bytes);
    }
}

} // namespace HostStandin::BlockPool
