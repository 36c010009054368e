#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/io/stream.h"

#include <utility>

namespace Tamrix::Io {

/// Reads a block that belongs to the caller. Without a block, every operation throws.
class TAMRIXLIB_API MemoryInputStream : public SeekableBinaryInputStream {
public:
    MemoryInputStream() = default;
    MemoryInputStream(const void* data, int64_t size);
    /// An empty view is an empty stream, even if it points nowhere.
    explicit MemoryInputStream(ArrayView<const uint8_t> bytes);

    /// Starts again on another block.
    void set(const void* data, int64_t size);

    int64_t tellg() const override;
    void seekgImpl(int64_t offset, SeekOrigin origin) override;

protected:
    int64_t readImpl(void* buffer, int64_t size) override;
    bool eofImpl() const override;

private:
    const uint8_t* block = nullptr;
    int64_t blockSize = 0;
    int64_t position = 0;
    bool atEnd = false;
};

/// Reads an array that it owns. An empty array leaves it without a block.
template <typename Allocator = HeapAllocator, typename Size = int64_t>
class ArrayInputStream : public MemoryInputStream, public Noncopyable {
public:
    explicit ArrayInputStream(Array<uint8_t, Size, Allocator>&& array) : bytes(std::move(array)) {
        set(bytes.data(), bytes.size());
    }

private:
    Array<uint8_t, Size, Allocator> bytes;
};

/// Writes into a block that belongs to the caller, and throws once the block is full.
class TAMRIXLIB_API MemoryOutputStream : public SeekableBinaryOutputStream {
public:
    MemoryOutputStream() = default;
    MemoryOutputStream(void* data, int64_t size);

    int64_t tellp() const override;
    void seekpImpl(int64_t offset, SeekOrigin origin) override;

protected:
    void writeImpl(const void* data, int64_t size) override;

private:
    uint8_t* block = nullptr;
    int64_t blockSize = 0;
    int64_t position = 0;
};

/// Writes into an array of its own that grows up to 2 GiB.
class TAMRIXLIB_API ArrayOutputStream : public SeekableBinaryOutputStream {
public:
    /// Everything written so far, wherever the stream stands.
    ArrayView<const uint8_t> data() const;

    int64_t tellp() const override;
    /// Unlike in the other streams, a positive offset from the end goes backwards.
    void seekpImpl(int64_t offset, SeekOrigin origin) override;

protected:
    void writeImpl(const void* data, int64_t size) override;

private:
    Stack<uint8_t> bytes;
    int64_t position = 0;
};

} // namespace Tamrix::Io
