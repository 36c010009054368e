#include <engine/mediumsegments.h>

#include "tamrixlib/common/exception.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Tamrix {

namespace {

constexpr std::size_t alignUp(const std::size_t bytes) {
    return (bytes + BlockArena::ALIGNMENT - 1) & ~(BlockArena::ALIGNMENT - 1);
}

} // namespace

BlockArena::BlockArena(const std::size_t blockSize) : blockSize(alignUp(std::max<std::size_t>(blockSize, 1))) {}

BlockArena::~BlockArena() {
    for (const Block& block : blocks) {
        ::operator delete(block.memory, std::align_val_t(ALIGNMENT));
    }
}

void* BlockArena::allocate(std::size_t bytes) {
    bytes = alignUp(std::max<std::size_t>(bytes, 1));
    if (currentBlock < blocks.size() && offset + bytes <= blocks[currentBlock].size) {
        void* const place = blocks[currentBlock].memory + offset;
        offset += bytes;
        return place;
    }
    // The next block that can hold it; the blocks passed over stay for the next reset.
    std::size_t next = blocks.empty() ? 0 : currentBlock + 1;
    while (next < blocks.size() && blocks[next].size < bytes) {
        ++next;
    }
    if (next >= blocks.size()) {
        const std::size_t size = std::max(bytes, blockSize);
        auto* const memory = static_cast<std::byte*>(::operator new(size, std::align_val_t(ALIGNMENT)));
        blocks.push_back({memory, size});
        next = blocks.size() - 1;
        byteTotal.fetch_add(size, std::memory_order_relaxed);
    }
    currentBlock = next;
    offset = bytes;
    return blocks[currentBlock].memory;
}

void BlockArena::reset() {
    currentBlock = 0;
    offset = 0;
}

void MediumSegmentList::reserve(const int wanted) {
    if (wanted <= capacity) {
        return;
    }
    if (!arena) {
        throw Exception(u"A list of medium segments needs an arena");
    }
    auto* const moved = static_cast<MediumSegment*>(arena->allocate(std::size_t(wanted) * BYTES_PER_SEGMENT));
    // The stride is that of the array, not of what the arena reserves per segment.
    if (count > 0) {
        std::memcpy(static_cast<void*>(moved), data, std::size_t(count) * sizeof(MediumSegment));
    }
    data = moved;
    capacity = wanted;
}

void MediumSegmentList::push(const MediumSegment& segment) {
    if (count == capacity) {
        reserve(std::max(count + 1, int(float(capacity) * 1.5f)));
    }
    data[count++] = segment;
}

} // namespace Tamrix
