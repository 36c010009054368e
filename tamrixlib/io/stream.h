#pragma once

// The bases of all byte streams. Sizes and positions count bytes; every failure throws an Exception.

#include "tamrixlib/api.h"
#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/utility/function.h"

#include <cstdint>
#include <type_traits>

namespace Tamrix::Io {

enum class SeekOrigin {
    BEGIN = 0,
    CURRENT = 1,
    END = 2,
};

/// A source of bytes, read in order. Bytes that a reader took too many can be put back.
class TAMRIXLIB_API BinaryInputStream : public Polymorphic {
public:
    /// Returns the number of bytes stored, which may be lower than `size` even before the end. See readRequired.
    int64_t read(void* buffer, int64_t size);

    /// Turns true only when a read has tried to go past the end.
    bool eof() const;

    /// Gives back the last `size` bytes of the last read. Allowed once per read.
    virtual void putBack(const void* data, int64_t size);

    /// Reads a value as it lies in memory.
    template <typename T>
    requires std::is_trivially_copyable_v<T> BinaryInputStream& operator>>(T& value) {
        readObject(&value, sizeof(T));
        return *this;
    }

protected:
    virtual int64_t readImpl(void* buffer, int64_t size) = 0;
    virtual bool eofImpl() const = 0;

private:
    void readObject(void* object, int64_t size);

    /// Empty unless some of its bytes are still to be read again.
    Stack64<uint8_t> putBackBuffer;
    int64_t putBackCursor = 0;
    int64_t lastReadCount = 0;
};

/// A source whose reading position can be asked and moved.
class TAMRIXLIB_API SeekableBinaryInputStream : public BinaryInputStream {
public:
    /// Seeks back instead of keeping the bytes.
    void putBack(const void* data, int64_t size) override;

    virtual int64_t tellg() const = 0;
    virtual void seekgImpl(int64_t offset, SeekOrigin origin) = 0;
};

/// A target of bytes, written in order.
class TAMRIXLIB_API BinaryOutputStream : public Polymorphic {
public:
    void write(const void* data, int64_t size);

    /// Forces buffered bytes out. A stream without a buffer has nothing to do.
    virtual void flush() {}

protected:
    virtual void writeImpl(const void* data, int64_t size) = 0;
};

/// A target whose writing position can be asked and moved.
class TAMRIXLIB_API SeekableBinaryOutputStream : public BinaryOutputStream {
public:
    virtual int64_t tellp() const = 0;
    virtual void seekpImpl(int64_t offset, SeekOrigin origin) = 0;
};

/// Lends a stream to a layer that wants to own its source. The wrapped stream must outlive the wrapper.
class TAMRIXLIB_API ForwardingBinaryInputStream : public BinaryInputStream {
public:
    explicit ForwardingBinaryInputStream(BinaryInputStream& wrapped) : wrapped(wrapped) {}

    void putBack(const void* data, const int64_t size) override { wrapped.putBack(data, size); }

protected:
    int64_t readImpl(void* buffer, const int64_t size) override { return wrapped.read(buffer, size); }
    bool eofImpl() const override { return wrapped.eof(); }

private:
    BinaryInputStream& wrapped;
};

/// Lends a stream to a layer that wants to own its target. The wrapped stream must outlive the wrapper.
class TAMRIXLIB_API ForwardingBinaryOutputStream : public BinaryOutputStream {
public:
    explicit ForwardingBinaryOutputStream(BinaryOutputStream& wrapped) : wrapped(wrapped) {}

    void flush() override { wrapped.flush(); }

protected:
    void writeImpl(const void* data, const int64_t size) override { wrapped.write(data, size); }

private:
    BinaryOutputStream& wrapped;
};

/// Throws unless one read delivers all the bytes.
TAMRIXLIB_API void readRequired(BinaryInputStream& input, void* buffer, int64_t size);

/// Is told how many bytes have been copied so far.
using ForwardProgress = Function<void(int64_t)>;

/// Copies the rest of the input and returns its size.
TAMRIXLIB_API int64_t forwardStreamTo(BinaryInputStream& input, BinaryOutputStream& output);
TAMRIXLIB_API int64_t forwardStreamTo(BinaryInputStream& input, BinaryOutputStream& output,
                                      const ForwardProgress& progress);

TAMRIXLIB_API BinaryOutputStream& flush(BinaryOutputStream& output);

} // namespace Tamrix::Io

namespace Tamrix::Detail {

/// The position that a seek asks for, in a stream that stands at `position` and holds `size` bytes.
/// A position too large to express is given as -1, which no stream accepts.
int64_t seekTarget(int64_t offset, Io::SeekOrigin origin, int64_t position, int64_t size);

} // namespace Tamrix::Detail
