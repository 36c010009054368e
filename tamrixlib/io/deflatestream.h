#pragma once

// Streams in the zlib format (RFC 1950), layered on other streams. Wrap a stream that belongs to someone else in a
// forwarding stream.

#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/stream.h"

#include <memory>

struct z_stream_s;

namespace Tamrix::Io {

class TAMRIXLIB_API DeflateInputStream : public BinaryInputStream, public Noncopyable {
public:
    DeflateInputStream();
    explicit DeflateInputStream(AutoPtr<BinaryInputStream>&& compressed);
    explicit DeflateInputStream(const Path& path);
    /// Gives the source back what was read ahead, so that other data can follow the compressed block.
    ~DeflateInputStream() override;

protected:
    int64_t readImpl(void* buffer, int64_t size) override;
    bool eofImpl() const override;

private:
    void checkInitialized() const;
    void refill();

    AutoPtr<BinaryInputStream> source;
    std::unique_ptr<z_stream_s> inflater;
    Array<uint8_t> input;
    Array<uint8_t> output;
    int outputFill = 0;
    int outputCursor = 0;
    bool inflatedAll = false;
    bool atEnd = false;
};

class TAMRIXLIB_API DeflateOutputStream : public BinaryOutputStream, public Noncopyable {
public:
    DeflateOutputStream();
    explicit DeflateOutputStream(AutoPtr<BinaryOutputStream>&& compressed);
    explicit DeflateOutputStream(const Path& path);
    /// Finishes a stream that was not closed, but cannot report a failure to do so.
    ~DeflateOutputStream() override;

    /// Flushes the target. Bytes that wait for compression keep waiting.
    void flush() override;

    /// Finishes the stream, destroys the target and returns the number of compressed bytes.
    int64_t close();

protected:
    void writeImpl(const void* data, int64_t size) override;

private:
    void checkInitialized() const;
    void compressInput(int flushMode);

    AutoPtr<BinaryOutputStream> target;
    std::unique_ptr<z_stream_s> deflater;
    Array<uint8_t> input;
    int inputFill = 0;
    int64_t compressedCount = 0;
};

} // namespace Tamrix::Io
