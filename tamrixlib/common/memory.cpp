#include "tamrixlib/common/memory.h"

#include "tamrixlib/common/exception.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace Tamrix {

namespace {

// The header before each block holds the block's offset from the start of the heap block in its low bits and the size
// of the heap block in the rest.
constexpr std::uint64_t HEADER_SIZE = sizeof(std::uint64_t);
constexpr int OFFSET_BITS = 16;
constexpr std::uint64_t OFFSET_MASK = (1 << OFFSET_BITS) - 1;

/// The C run-time heap keeps freed blocks up to about this size in a cache of each thread's, from which malloc takes
/// them again at once; its realloc passes that cache by and searches the heap for any block that cannot grow where it
/// lies, which in a heap of many small free blocks costs several times the copy.
constexpr std::uint64_t THREAD_CACHED = 1024;

/// Each thread counts its allocations apart, and adds them to the shared count only once they amount to
/// `BATCH_BYTES` either way: a count that every thread writes to would make them wait for one another.
constexpr std::int64_t BATCH_BYTES = 65536;

class ThreadCount;

/// Guards the list of counting threads, the shared count and the peak.
constinit std::mutex countMutex;
constinit ThreadCount* firstCount = nullptr;
constinit std::int64_t sharedBytes = 0;
constinit std::atomic<std::int64_t> peakBytes = 0;

/// What one thread has allocated, less what it has freed, since it last added that to the shared count.
class ThreadCount {
public:
    ThreadCount() {
        const std::lock_guard guard(countMutex);
        next = std::exchange(firstCount, this);
    }

    ~ThreadCount() {
        const std::lock_guard guard(countMutex);
        flushLocked();
        ThreadCount** link = &firstCount;
        while (*link != this) {
            link = &(*link)->next;
        }
        *link = next;
        current = exited();
    }

    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;

    void add(const std::int64_t bytes) {
        const std::int64_t now = pending.load(std::memory_order_relaxed) + bytes;
        pending.store(now, std::memory_order_relaxed);
        if (now > pendingPeak.load(std::memory_order_relaxed)) {
            pendingPeak.store(now, std::memory_order_relaxed);
        }
        if (now >= BATCH_BYTES || now <= -BATCH_BYTES) {
            const std::lock_guard guard(countMutex);
            flushLocked();
        }
    }

    /// The count of all threads. The mutex must be held.
    static std::int64_t totalLocked() {
        std::int64_t total = sharedBytes;
        for (const ThreadCount* count = firstCount; count; count = count->next) {
            total += count->pending.load(std::memory_order_relaxed);
        }
        return total;
    }

    static void resetPeaksLocked() {
        for (ThreadCount* count = firstCount; count; count = count->next) {
            count->pendingPeak.store(count->pending.load(std::memory_order_relaxed), std::memory_order_relaxed);
        }
    }

    /// The calling thread's count: null before its first allocation, `exited()` once its count is gone and it counts in
    /// the shared count directly. One plain thread-local pointer, because every allocation and every free reads it,
    /// at a fixed place in the thread's block, so that reading it is one load and no call.
    [[gnu::tls_model("initial-exec")]] static thread_local ThreadCount* current;
    static ThreadCount* exited();

private:
    /// The peak is the highest that the thread's own count has reached on top of all the others.
    void flushLocked() {
        const std::int64_t ownPending = pending.load(std::memory_order_relaxed);
        const std::int64_t peak = totalLocked() - ownPending + pendingPeak.load(std::memory_order_relaxed);
        if (peak > peakBytes.load(std::memory_order_relaxed)) {
            peakBytes.store(peak, std::memory_order_relaxed);
        }
        sharedBytes += ownPending;
        pending.store(0, std::memory_order_relaxed);
        pendingPeak.store(0, std::memory_order_relaxed);
    }

    // Written by their thread only; read, and the peak reset, by any under the mutex.
    std::atomic<std::int64_t> pending = 0;
    std::atomic<std::int64_t> pendingPeak = 0;
    ThreadCount* next = nullptr;
};

[[gnu::tls_model("initial-exec")]] constinit thread_local ThreadCount* ThreadCount::current = nullptr;

/// Never dereferenced: its address only tells an exited thread's pointer from a live count. Nothing has to be built
/// first, so that it holds for the static objects that allocate before any other has been built.
constinit char exitedMark = 0;

ThreadCount* ThreadCount::exited() {
    return reinterpret_cast<ThreadCount*>(&exitedMark);
}

[[gnu::noinline]] void countAllocationSlowly(const std::int64_t bytes) {
    if (ThreadCount::current == ThreadCount::exited()) {
        const std::lock_guard guard(countMutex);
        sharedBytes += bytes;
        peakBytes.store(std::max(peakBytes.load(std::memory_order_relaxed), ThreadCount::totalLocked()),
                        std::memory_order_relaxed);
        return;
    }
    thread_local ThreadCount count;
    ThreadCount::current = &count;
    count.add(bytes);
}

[[gnu::always_inline]] inline void countAllocation(const std::int64_t bytes) {
    ThreadCount* const count = ThreadCount::current;
    if (count != nullptr && count != ThreadCount::exited()) [[likely]] {
        count->add(bytes);
        return;
    }
    countAllocationSlowly(bytes);
}

/// Memory set aside at load, so that running out of it can still be reported.
class EmergencyReserve {
public:
    EmergencyReserve() {
        // Zero-filled, so that the system really commits the pages.
        for (std::unique_ptr<char[]>& block : blocks) {
            block = std::make_unique<char[]>(BLOCK_SIZE);
        }
    }

    void releaseBlock() {
        const std::lock_guard guard(mutex);
        if (released < BLOCK_COUNT) {
            blocks[released++].reset();
        }
    }

private:
    static constexpr int BLOCK_COUNT = 128;
    static constexpr std::size_t BLOCK_SIZE = 65536;

    std::mutex mutex;
    std::unique_ptr<char[]> blocks[BLOCK_COUNT];
    int released = 0;
};

// First to be built and last to go, because other static objects allocate.
[[gnu::init_priority(101)]] EmergencyReserve reserve;

/// Writing the report allocates too. When that fails in turn, the result is a BadAlloc without a report.
BadAlloc makeReport(const std::uint64_t size) {
    thread_local bool isReporting = false;
    if (isReporting) {
        return BadAlloc();
    }
    struct Reporting {
        Reporting() { isReporting = true; }
        ~Reporting() { isReporting = false; }
    } reporting;

    try {
        return BadAlloc(size);
    } catch (const std::bad_alloc&) {
        return BadAlloc();
    }
}

[[noreturn]] void throwOutOfMemory(const std::uint64_t size) {
    reserve.releaseBlock();
    throw makeReport(size);
}

/// Of the heap block for so many bytes: the header and room to align them.
std::uint64_t getTotalSize(const std::uint64_t size, const std::uint64_t alignment) {
    const std::uint64_t slack = alignment == 1 ? 0 : alignment;
    const std::uint64_t total = size + HEADER_SIZE + slack;
    if (total < size) {
        throwOutOfMemory(UINT64_MAX);
    }
    return total;
}

/// Where the caller's bytes begin in a heap block.
std::uint64_t getOffset(const std::byte* raw, const std::uint64_t alignment) {
    const std::uint64_t slack = alignment == 1 ? 0 : alignment;
    const std::uint64_t misalignment = (reinterpret_cast<std::uintptr_t>(raw) + HEADER_SIZE) & (alignment - 1);
    return HEADER_SIZE + slack - misalignment;
}

/// Writes the header and answers the caller's bytes.
void* placeBlock(std::byte* raw, const std::uint64_t total, const std::uint64_t alignment) {
    const std::uint64_t offset = getOffset(raw, alignment);
    const std::uint64_t header = offset | total << OFFSET_BITS;
    std::memcpy(raw + offset - HEADER_SIZE, &header, HEADER_SIZE);
    return raw + offset;
}

std::uint64_t readHeader(const std::byte* block) {
    std::uint64_t header;
    std::memcpy(&header, block - HEADER_SIZE, HEADER_SIZE);
    return header;
}

} // namespace

void* tamrixMalloc(const std::uint64_t size, const std::uint64_t alignment) {
    const std::uint64_t total = getTotalSize(size, alignment);
    auto* raw = static_cast<std::byte*>(std::malloc(total));
    if (!raw) {
        throwOutOfMemory(total);
    }
    countAllocation(static_cast<std::int64_t>(total));
    return placeBlock(raw, total, alignment);
}

void tamrixFree(void* block) noexcept {
    if (!block) {
        return;
    }
    auto* bytes = static_cast<std::byte*>(block);
    const std::uint64_t header = readHeader(bytes);
    countAllocation(-static_cast<std::int64_t>(header >> OFFSET_BITS));
    std::free(bytes - (header & OFFSET_MASK));
}

void* tamrixResize(void* block, const std::uint64_t size, const std::uint64_t alignment) {
    if (!block) {
        return tamrixMalloc(size, alignment);
    }
    auto* bytes = static_cast<std::byte*>(block);
    const std::uint64_t header = readHeader(bytes);
    const std::uint64_t offset = header & OFFSET_MASK;
    const std::uint64_t oldTotal = header >> OFFSET_BITS;
    const std::uint64_t total = getTotalSize(size, alignment);
    if (total <= THREAD_CACHED) {
        void* const moved = tamrixMalloc(size, alignment);
        std::memcpy(moved, block, std::min(oldTotal - offset, size));
        tamrixFree(block);
        return moved;
    }
    auto* raw = static_cast<std::byte*>(std::realloc(bytes - offset, total));
    if (!raw) {
        throwOutOfMemory(total);
    }
    countAllocation(static_cast<std::int64_t>(total) - static_cast<std::int64_t>(oldTotal));
    // The system's blocks are aligned alike, so the offset rarely changes; when it does, the bytes move with it.
    if (const std::uint64_t moved = getOffset(raw, alignment); moved != offset) {
        std::memmove(raw + moved, raw + offset, std::min(std::min(oldTotal, total) - offset, total - moved));
    }
    return placeBlock(raw, total, alignment);
}

std::int64_t getAllocatedMemory() {
    const std::lock_guard guard(countMutex);
    return std::max<std::int64_t>(ThreadCount::totalLocked(), 0);
}

std::int64_t getPeakAllocatedMemory() {
    return peakBytes.load(std::memory_order_relaxed);
}

void resetPeakAllocatedMemory() {
    const std::lock_guard guard(countMutex);
    peakBytes = 0;
    ThreadCount::resetPeaksLocked();
}

void Detail::throwTooManyElements(const std::uint64_t bytes) {
    throw makeReport(bytes);
}

} // namespace Tamrix
