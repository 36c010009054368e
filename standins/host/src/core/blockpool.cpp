#include "standins/host/src/core/blockpool.h"

#include "standins/host/src/core/shortlock.h"

#include <array>
#include <atomic>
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
/// What a thread takes of a stretch at a time, to cut its blocks from without the pool's lock: a part of
/// READY_AT_ONCE, so that a thread that makes few objects holds little more than it uses.
constexpr std::size_t PIECE = std::size_t(16) << 10;
static_assert(STRETCH % PIECE == 0 && READY_AT_ONCE % PIECE == 0 && PIECE % WIDEST == 0);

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

/// Room for blocks that one thread cuts in turn without the pool's lock.
struct Piece {
    std::byte* next = nullptr;
    std::byte* end = nullptr;

    /// Null when the block does not fit.
    void* cut(const std::size_t rounded) {
        // Pieces start at a multiple of WIDEST, so the gap is at most WIDEST - GRAIN, after which the block is aligned.
        const std::size_t gap = rounded % WIDEST == 0 ? -reinterpret_cast<std::uintptr_t>(next) % WIDEST : 0;
        if (std::size_t(end - next) < gap + rounded) {
            return nullptr;
        }
        next += gap;
        return std::exchange(next, next + rounded);
    }
};

/// What is left of a thread's piece when the thread ends, kept in its own first bytes for the next thread that needs
/// a piece.
struct Remnant {
    std::byte* end;
    Remnant* next;
};

class Pool {
public:
    /// For a thread that has no piece: a freed block, or one cut from the stretch under the lock.
    void* allocate(const std::size_t size) {
        const std::size_t kind = sizeKind(size);
        const std::scoped_lock lock(mutex);
        if (void* block = takeFreed(kind)) {
            return block;
        }
        Piece rest{next, end};
        void* block = rest.cut((kind + 1) * GRAIN);
        if (!block) {
            // What is left of the former stretch is smaller than any block that ran out of room, and stays unused.
            startStretch();
            rest = {next, end};
            block = rest.cut((kind + 1) * GRAIN);
        }
        next = rest.next;
        makeReadyUpTo(next);
        return block;
    }

    /// Whether blocks of the kind have been handed back, as far as is known without the lock.
    bool mayHaveFreed(const std::size_t kind) const { return freed[kind].load(std::memory_order_relaxed) != nullptr; }
    /// A block that was handed back, or null if another thread took the last first.
    void* allocateFreed(const std::size_t kind) {
        const std::scoped_lock lock(mutex);
        return takeFreed(kind);
    }

    /// Room for a thread to cut blocks from: what another thread left, or the next part of the stretch.
    Piece takePiece() {
        const std::scoped_lock lock(mutex);
        if (Remnant* remnant = remnants) {
            remnants = remnant->next;
            return {reinterpret_cast<std::byte*>(remnant), remnant->end};
        }
        if (std::size_t(end - next) < PIECE) {
            startStretch();
        }
        const Piece piece{next, next + PIECE};
        next = piece.end;
        makeReadyUpTo(next);
        return piece;
    }

    /// What is left of a thread's piece as it ends. One that could not take a block of every size stays unused, so that
    /// a thread's first block always fits in the piece that it takes.
    void giveBack(const Piece& piece) {
        if (std::size_t(piece.end - piece.next) < LARGEST + 2 * WIDEST) {
            return;
        }
        // A remnant starts at a multiple of WIDEST, as a piece does.
        std::byte* const start = piece.next + (-reinterpret_cast<std::uintptr_t>(piece.next) % WIDEST);
        const std::scoped_lock lock(mutex);
        remnants = new (start) Remnant{piece.end, remnants};
    }

    /// Hands a whole chain of freed blocks back at once.
    void release(const std::size_t kind, FreeChain& chain) {
        const std::scoped_lock lock(mutex);
        chain.last->next = freed[kind].load(std::memory_order_relaxed);
        freed[kind].store(chain.first, std::memory_order_relaxed);
        chain = {};
    }

    static std::size_t sizeKind(const std::size_t size) { return size == 0 ? 0 : (size - 1) / GRAIN; }

private:
    FreeBlock* takeFreed(const std::size_t kind) {
        FreeBlock* const block = freed[kind].load(std::memory_order_relaxed);
        if (block) {
            freed[kind].store(block->next, std::memory_order_relaxed);
        }
        return block;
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
    void makeReadyUpTo(const std::byte* const used) {
        while (used > ready) {
#ifdef MADV_POPULATE_WRITE
            madvise(ready, READY_AT_ONCE, MADV_POPULATE_WRITE);
#endif
            ready += READY_AT_ONCE;
        }
    }

    ShortLock mutex;
    std::byte* next = nullptr;
    /// Where the pages that have not been made ready start.
    std::byte* ready = nullptr;
    std::byte* end = nullptr;
    /// Changed only under the lock; read without it only to learn whether to take it.
    std::array<std::atomic<FreeBlock*>, SIZES> freed{};
    Remnant* remnants = nullptr;
};

/// Never torn down: objects may be released after the host's statics are gone.
constinit Pool pool;
static_assert(std::is_trivially_destructible_v<Pool>, "blocks may be released after the host's statics are gone");

/// The blocks that a thread has freed, which it takes again first, so that a thread that deletes objects one by one,
/// or deletes and makes them in turn, takes the pool's lock only once for every so many of them; and the piece that it
/// cuts new blocks from, for which it takes the lock once for every so many blocks. Plain values, which outlast the
/// thread's own objects: what a thread allocates or releases after it has handed all back as it ended goes straight to
/// the pool.
struct ThreadBlocks {
    /// Freed blocks of one size that a thread keeps at most.
    static constexpr std::size_t KEPT = 64;

    std::array<FreeChain, SIZES> chains{};
    Piece piece{};
    bool handsBack = false;
    bool ended = false;
};
[[gnu::tls_model("initial-exec")]] constinit thread_local ThreadBlocks threadBlocks{};
static_assert(std::is_trivially_destructible_v<ThreadBlocks>,
              "blocks may be released after the thread's objects are gone");

/// Made on a thread's first release or piece, to hand its blocks and the rest of its piece back to the pool when the
/// thread ends.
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
        pool.giveBack(threadBlocks.piece);
        threadBlocks.piece = {};
        threadBlocks.ended = true;
    }
};

void handBackAtEnd() {
    if (!threadBlocks.handsBack) {
        [[maybe_unused]] thread_local const HandBack handBack;
        threadBlocks.handsBack = true;
    }
}

[[gnu::noinline]] void* takeNewBlock(const std::size_t size) {
    const std::size_t kind = Pool::sizeKind(size);
    if (pool.mayHaveFreed(kind)) {
        if (void* block = pool.allocateFreed(kind)) {
            return block;
        }
    }
    if (threadBlocks.ended) {
        return pool.allocate(size);
    }
    const std::size_t rounded = (kind + 1) * GRAIN;
    if (void* block = threadBlocks.piece.cut(rounded)) {
        return block;
    }
    handBackAtEnd();
    // What is left of the former piece is smaller than the block. The next piece mostly follows on from it, as when
    // one thread makes most objects, and then the two are one; otherwise the rest stays unused. A piece fits any block.
    const Piece taken = pool.takePiece();
    Piece& piece = threadBlocks.piece;
    piece = taken.next == piece.end ? Piece{piece.next, taken.end} : taken;
    return piece.cut(rounded);
}

void* takeBlock(const std::size_t size) {
    FreeChain& chain = threadBlocks.chains[Pool::sizeKind(size)];
    return chain.count > 0 ? chain.pop() : takeNewBlock(size);
}

void keepBlock(void* const block, const std::size_t size) {
    handBackAtEnd();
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
