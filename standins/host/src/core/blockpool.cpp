#include "standins/host/src/core/blockpool.h"

#include "standins/host/src/core/shortlock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <thread>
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
/// How far ahead of the blocks cut so far the pool's own thread keeps the pages ready: enough for the objects that one
/// thread makes while the helper waits to be woken, and little against a stretch.
constexpr std::size_t AHEAD = std::size_t(1) << 20;
static_assert(AHEAD % READY_AT_ONCE == 0 && AHEAD < STRETCH);
/// The pool's own thread starts only when a process takes more stretches than this: a process that makes few objects
/// starts no thread and holds no pages ahead of its need.
constexpr int STRETCHES_WITHOUT_HELP = 2;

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

/// Makes the pages ready in one call, where the system can; otherwise they are faulted in as they are used.
void makeReady([[maybe_unused]] std::byte* const from, [[maybe_unused]] const std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    madvise(from, bytes, MADV_POPULATE_WRITE);
#endif
}

/// A stretch, and where its pages that have not been made ready start.
struct Stretch {
    std::byte* start = nullptr;
    std::byte* ready = nullptr;
};

/// The pool's own thread, which makes the pages of the stretch ready ahead of the blocks cut from it, and maps the next
/// stretch and makes its first pages ready before the last is used up, so that the threads that make objects seldom
/// wait for the system. It follows the cut as the pool reports it; where it has not got that far, the pool makes the
/// pages ready itself. It is joined as the process exits, and a forked child goes on without it.
class Helper {
public:
    /// Whether the thread was started, even if it has ended since.
    bool started() const { return asked; }

    void start() {
        asked = true;
        // Signals meant for the process are left to its own threads.
        sigset_t all;
        sigset_t former;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &former);
        std::thread* started = nullptr;
        try {
            started = new std::thread([this] { run(); });
        } catch (const std::exception&) {
            // Without the thread, the pool makes all pages ready itself.
        }
        pthread_sigmask(SIG_SETMASK, &former, nullptr);
        if (started) {
            {
                const std::scoped_lock lock(mutex);
                thread = started;
            }
            std::atexit([] { helper.stop(); });
            pthread_atfork([] { helper.mutex.lock(); }, [] { helper.mutex.unlock(); }, [] { helper.forgetInChild(); });
        }
    }

    /// Tells how far the pool has cut from its stretch and made it ready, and answers how far the stretch is ready now;
    /// wakes the thread if it has fallen behind.
    std::byte* follow(const Stretch& stretch, std::byte* const cut) {
        bool wake = false;
        std::byte* ready = nullptr;
        {
            const std::scoped_lock lock(mutex);
            if (current.start != stretch.start) {
                current = stretch;
            }
            current.ready = std::max(current.ready, stretch.ready);
            this->cut = cut;
            ready = current.ready;
            if (waiting && lead() < std::ptrdiff_t(AHEAD / 2)) {
                wake = true;
                wakes.fetch_add(1, std::memory_order_relaxed);
            }
        }
        if (wake) {
            wakes.notify_one();
        }
        return ready;
    }

    /// The stretch that the thread has mapped ahead, if any, for the pool to cut from next.
    Stretch takeNext() {
        const std::scoped_lock lock(mutex);
        const Stretch taken = std::exchange(next, {});
        if (taken.start) {
            current = taken;
            cut = taken.start;
        }
        return taken;
    }

    static Helper helper;

private:
    struct Task {
        enum Kind { NONE, MAP, MAKE_READY } kind = NONE;
        /// The stretch whose pages to make ready, and where.
        std::byte* stretch = nullptr;
        std::byte* from = nullptr;
    };

    void run() {
        pthread_setname_np(pthread_self(), "block pages");
        std::unique_lock lock(mutex);
        while (!stopping) {
            const Task task = nextTask();
            if (task.kind == Task::NONE) {
                // A wake between the unlock and the wait is not lost: the count has moved on from what was seen.
                const unsigned seen = wakes.load(std::memory_order_relaxed);
                waiting = true;
                lock.unlock();
                wakes.wait(seen, std::memory_order_relaxed);
                lock.lock();
                waiting = false;
                continue;
            }
            lock.unlock();
            void* mapped = nullptr;
            if (task.kind == Task::MAP) {
                mapped = mmap(nullptr, STRETCH, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            } else {
                makeReady(task.from, READY_AT_ONCE);
            }
            lock.lock();
            if (task.kind == Task::MAP) {
                // Where the system has no room, the pool maps its stretches itself and tells of the failure.
                mapFailed = mapped == MAP_FAILED;
                if (!mapFailed) {
                    next = {static_cast<std::byte*>(mapped), static_cast<std::byte*>(mapped)};
                }
            } else {
                // The pool may have made these pages ready meanwhile, or moved on to the next stretch.
                for (Stretch* const stretch : {&current, &next}) {
                    if (stretch->start == task.stretch) {
                        stretch->ready = std::max(stretch->ready, task.from + READY_AT_ONCE);
                    }
                }
            }
        }
    }

    /// How far ahead of the cut the pages are ready, in this stretch and the next.
    std::ptrdiff_t lead() const {
        const std::byte* const end = current.start + STRETCH;
        return current.ready < end || !next.start ? current.ready - cut : (end - cut) + (next.ready - next.start);
    }

    Task nextTask() const {
        if (!current.start) {
            return {};
        }
        const std::size_t wanted = std::size_t(cut - current.start) + AHEAD;
        if (current.ready < current.start + std::min(wanted, STRETCH)) {
            return {Task::MAKE_READY, current.start, current.ready};
        }
        if (wanted <= STRETCH || mapFailed) {
            return {};
        }
        if (!next.start) {
            return {Task::MAP};
        }
        if (next.ready < next.start + (wanted - STRETCH)) {
            return {Task::MAKE_READY, next.start, next.ready};
        }
        return {};
    }

    void stop() {
        std::thread* ending = nullptr;
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
            wakes.fetch_add(1, std::memory_order_relaxed);
            ending = std::exchange(thread, nullptr);
        }
        wakes.notify_one();
        if (ending) {
            ending->join();
            delete ending;
        }
    }

    /// The thread does not go on in a forked child, whose pool makes its pages ready itself.
    void forgetInChild() {
        thread = nullptr;
        stopping = true;
        waiting = false;
        mutex.unlock();
    }

    ShortLock mutex;
    std::atomic<unsigned> wakes = 0;
    std::thread* thread = nullptr;
    bool asked = false;
    bool stopping = false;
    bool waiting = false;
    bool mapFailed = false;
    /// The stretch that the pool cuts from, and how far it has cut.
    Stretch current;
    std::byte* cut = nullptr;
    /// The stretch mapped ahead.
    Stretch next;
};

/// Never torn down, as the pool is not.
constinit Helper Helper::helper;
static_assert(std::is_trivially_destructible_v<Helper>);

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
        Stretch stretch{};
        if (Helper::helper.started()) {
            stretch = Helper::helper.takeNext();
        }
        if (!stretch.start) {
            void* const mapped = mmap(nullptr, STRETCH, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED) {
                throw std::bad_alloc();
            }
            stretch = {static_cast<std::byte*>(mapped), static_cast<std::byte*>(mapped)};
        }
        start = stretch.start;
        next = start;
        ready = stretch.ready;
        end = start + STRETCH;
        if (++stretches > STRETCHES_WITHOUT_HELP && !Helper::helper.started()) {
            Helper::helper.start();
        }
    }

    /// The pages that the next blocks take are made ready in one call, rather than faulted in one by one; a few at a
    /// time, so that a process with few nodes holds no more of a stretch than it uses. Once the pool's own thread makes
    /// them ready ahead, it is told how far the blocks have been cut well before they reach what it has done.
    void makeReadyUpTo(std::byte* const used) {
        if (Helper::helper.started() && ready - used < std::ptrdiff_t(AHEAD / 2)) {
            ready = Helper::helper.follow({start, ready}, used);
        }
        while (used > ready) {
            makeReady(ready, READY_AT_ONCE);
            ready += READY_AT_ONCE;
        }
    }

    ShortLock mutex;
    std::byte* start = nullptr;
    std::byte* next = nullptr;
    /// Where the pages that have not been made ready start.
    std::byte* ready = nullptr;
    std::byte* end = nullptr;
    /// Changed only under the lock; read without it only to learn whether to take it.
    std::array<std::atomic<FreeBlock*>, SIZES> freed{};
    Remnant* remnants = nullptr;
    int stretches = 0;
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
