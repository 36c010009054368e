#include "tamrixlib/io/memorystream.h"

#include "tamrixlib/common/exception.h"

#include <algorithm>
#include <cstring>

namespace Tamrix::Io {

namespace {

/// What an empty stream points at, since null means that there is no block.
constexpr uint8_t NO_BYTES[1] = {};

void checkInitialized(const void* block) {
    if (!block) {
        throw Exception(u"Using uninitialized MemoryInputStream");
    }
}

} // namespace

MemoryInputStream::MemoryInputStream(const void* data, const int64_t size) {
    set(data, size);
}

MemoryInputStream::MemoryInputStream(const ArrayView<const uint8_t> bytes)
    : MemoryInputStream(bytes.isEmpty() ? NO_BYTES : bytes.data(), bytes.size()) {}

void MemoryInputStream::set(const void* data, const int64_t size) {
    block = static_cast<const uint8_t*>(data);
    blockSize = size;
    position = 0;
    atEnd = false;
}

int64_t MemoryInputStream::tellg() const {
    checkInitialized(block);
    return position;
}

void MemoryInputStream::seekgImpl(const int64_t offset, const SeekOrigin origin) {
    checkInitialized(block);
    const int64_t target = Detail::seekTarget(offset, origin, position, blockSize);
    if (target < 0 || target > blockSize) {
        throw Exception(u"MemoryInputStream: seeking outside memory boundaries.");
    }
    position = target;
    atEnd = false;
}

int64_t MemoryInputStream::readImpl(void* buffer, const int64_t size) {
    checkInitialized(block);
    const int64_t count = std::clamp<int64_t>(blockSize - position, 0, size);
    std::memcpy(buffer, block + position, count);
    position += count;
    atEnd = count < size;
    return count;
}

bool MemoryInputStream::eofImpl() const {
    checkInitialized(block);
    return atEnd;
}

MemoryOutputStream::MemoryOutputStream(void* data, const int64_t size)
    : block(static_cast<uint8_t*>(data)), blockSize(size) {
    checkInitialized(block);
}

int64_t MemoryOutputStream::tellp() const {
    checkInitialized(block);
    return position;
}

void MemoryOutputStream::seekpImpl(const int64_t offset, const SeekOrigin origin) {
    checkInitialized(block);
    const int64_t target = Detail::seekTarget(offset, origin, position, blockSize);
    if (target < 0 || target > blockSize) {
        throw Exception(u"MemoryOutputStream: seeking outside memory boundaries.");
    }
    position = target;
}

void MemoryOutputStream::writeImpl(const void* data, const int64_t size) {
    checkInitialized(block);
    const int64_t count = std::clamp<int64_t>(blockSize - position, 0, size);
    std::memcpy(block + position, data, count);
    position += count;
    if (count < size) {
        throw Exception(u"MemoryInputStream: writing outside memory boundaries.");
    }
}

ArrayView<const uint8_t> ArrayOutputStream::data() const {
    return bytes.view();
}

int64_t ArrayOutputStream::tellp() const {
    return position;
}

void ArrayOutputStream::seekpImpl(const int64_t offset, const SeekOrigin origin) {
    position = Detail::seekTarget(origin == SeekOrigin::END ? -offset : offset, origin, position, bytes.size());
}

void ArrayOutputStream::writeImpl(const void* data, const int64_t size) {
    TAMRIX_CHECK(position >= 0 && size <= std::numeric_limits<int>::max() - position);
    const auto end = static_cast<int>(position + size);
    if (end > bytes.size()) {
        bytes.resize(end);
    }
    std::memcpy(&bytes[position], data, size);
    position = end;
}

} // namespace Tamrix::Io
