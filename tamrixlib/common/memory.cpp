#include "tamrixlib/common/memory.h"

#include "tamrixlib/common/exception.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace Tamrix {

namespace {

// The header before each block holds the block's offset from the start of the heap block in its low bits and the size
// of the heap block in the rest.
constexpr std::uint64_t HEADER_SIZE = sizeof(std::uint64_t);
constexpr int OFFSET_BITS = 16;
constexpr std::uint64_t OFFSET_MASK = (1 << OFFSET_BITS) - 1;

constinit std::atomic<std::int64_t> allocatedBytes = 0;
constinit std::atomic<std::int64_t> peakBytes = 0;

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

void countAllocation(const std::int64_t bytes) {
    const std::int64_t now = allocatedBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
    while (peak < now && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

} // namespace

void* tamrixMalloc(const std::uint64_t size, const std::uint64_t alignment) {
    const std::uint64_t slack = alignment == 1 ? 0 : alignment;
    const std::uint64_t total = size + HEADER_SIZE + slack;
    if (total < size) {
        throwOutOfMemory(UINT64_MAX);
    }
    auto* raw = static_cast<std::byte*>(std::malloc(total));
    if (!raw) {
        throwOutOfMemory(total);
    }

    const std::uint64_t misalignment = (reinterpret_cast<std::uintptr_t>(raw) + HEADER_SIZE) & (alignment - 1);
    const std::uint64_t offset = HEADER_SIZE + slack - misalignment;
    const std::uint64_t header = offset | total << OFFSET_BITS;
    std::memcpy(raw + offset - HEADER_SIZE, &header, HEADER_SIZE);
    countAllocation(static_cast<std::int64_t>(total));
    return raw + offset;
}

void tamrixFree(void* block) noexcept {
    if (!block) {
        return;
    }
    auto* bytes = static_cast<std::byte*>(block);
    std::uint64_t header;
    std::memcpy(&header, bytes - HEADER_SIZE, HEADER_SIZE);
    allocatedBytes.fetch_sub(static_cast<std::int64_t>(header >> OFFSET_BITS), std::memory_order_relaxed);
    std::free(bytes - (header & OFFSET_MASK));
}

std::int64_t getAllocatedMemory() {
    return std::max<std::int64_t>(allocatedBytes.load(std::memory_order_relaxed), 0);
}

std::int64_t getPeakAllocatedMemory() {
    return peakBytes.load(std::memory_order_relaxed);
}

void resetPeakAllocatedMemory() {
    peakBytes = 0;
}

void Detail::throwTooManyElements(const std::uint64_t bytes) {
    throw makeReport(bytes);
}

} // namespace Tamrix
