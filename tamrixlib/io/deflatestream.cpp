#include "tamrixlib/io/deflatestream.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/utility/debugprint.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace Tamrix::Io {

namespace {

constexpr int CHUNK_SIZE = 128 * 1024;

} // namespace

DeflateInputStream::DeflateInputStream() = default;

DeflateInputStream::DeflateInputStream(AutoPtr<BinaryInputStream>&& compressed)
    : source(std::move(compressed)), input(CHUNK_SIZE), output(CHUNK_SIZE) {
    if (source) {
        // Should this fail, so does the first inflate.
        inflater = std::make_unique<z_stream>();
        inflateInit(inflater.get());
    }
}

DeflateInputStream::DeflateInputStream(const Path& path) : DeflateInputStream(makeAuto<FileInputStream>(path)) {}

DeflateInputStream::~DeflateInputStream() {
    if (!inflater) {
        return;
    }
    try {
        source->putBack(inflater->next_in, inflater->avail_in);
    } catch (const std::exception& error) {
        debugPrint("Could not give unread bytes back to the source:", error.what());
    }
    inflateEnd(inflater.get());
}

int64_t DeflateInputStream::readImpl(void* buffer, const int64_t size) {
    checkInitialized();
    int64_t copied = 0;
    while (copied < size) {
        if (outputCursor == outputFill) {
            if (inflatedAll) {
                atEnd = true;
                break;
            }
            refill();
        }
        const auto count = static_cast<int>(std::min<int64_t>(outputFill - outputCursor, size - copied));
        std::memcpy(static_cast<uint8_t*>(buffer) + copied, output.data() + outputCursor, count);
        outputCursor += count;
        copied += count;
    }
    return copied;
}

bool DeflateInputStream::eofImpl() const {
    checkInitialized();
    return atEnd;
}

void DeflateInputStream::checkInitialized() const {
    if (!inflater) {
        throw Exception(u"Using uninitialized ZipInputStream");
    }
}

void DeflateInputStream::refill() {
    outputFill = 0;
    outputCursor = 0;
    while (!inflatedAll && outputFill < CHUNK_SIZE) {
        if (inflater->avail_in == 0) {
            inflater->avail_in = static_cast<uInt>(source->read(input.data(), CHUNK_SIZE));
            inflater->next_in = input.data();
        }
        inflater->next_out = output.data() + outputFill;
        inflater->avail_out = CHUNK_SIZE - outputFill;

        // A source that ends too early shows as Z_BUF_ERROR.
        const int result = inflate(inflater.get(), Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            throw Exception(u"Error while uncompressing data");
        }
        inflatedAll = result == Z_STREAM_END;
        outputFill = CHUNK_SIZE - static_cast<int>(inflater->avail_out);
    }
}

DeflateOutputStream::DeflateOutputStream() = default;

DeflateOutputStream::DeflateOutputStream(AutoPtr<BinaryOutputStream>&& compressed)
    : target(std::move(compressed)), input(CHUNK_SIZE) {
    if (target) {
        deflater = std::make_unique<z_stream>();
        deflateInit(deflater.get(), Z_DEFAULT_COMPRESSION);
    }
}

DeflateOutputStream::DeflateOutputStream(const Path& path) : DeflateOutputStream(makeAuto<FileOutputStream>(path)) {}

DeflateOutputStream::~DeflateOutputStream() {
    if (!deflater) {
        return;
    }
    try {
        compressInput(Z_FINISH);
    } catch (const std::exception& error) {
        debugPrint("Could not finish a compressed stream:", error.what());
    }
    deflateEnd(deflater.get());
}

void DeflateOutputStream::flush() {
    checkInitialized();
    target->flush();
}

int64_t DeflateOutputStream::close() {
    checkInitialized();
    compressInput(Z_FINISH);
    // The target's destructor could not report a full disk.
    target->flush();

    deflateEnd(deflater.get());
    deflater.reset();
    target.reset();
    return std::exchange(compressedCount, 0);
}

void DeflateOutputStream::writeImpl(const void* data, const int64_t size) {
    checkInitialized();
    for (int64_t taken = 0; taken < size;) {
        const auto count = static_cast<int>(std::min<int64_t>(CHUNK_SIZE - inputFill, size - taken));
        std::memcpy(input.data() + inputFill, static_cast<const uint8_t*>(data) + taken, count);
        inputFill += count;
        taken += count;
        if (inputFill == CHUNK_SIZE) {
            compressInput(Z_NO_FLUSH);
        }
    }
}

void DeflateOutputStream::checkInitialized() const {
    if (!deflater) {
        throw Exception(u"Using uninitialized ZipOutputStream");
    }
}

void DeflateOutputStream::compressInput(const int flushMode) {
    deflater->next_in = input.data();
    deflater->avail_in = std::exchange(inputFill, 0);
    uint8_t chunk[CHUNK_SIZE];
    do {
        deflater->next_out = chunk;
        deflater->avail_out = CHUNK_SIZE;
        deflate(deflater.get(), flushMode);

        const int64_t produced = CHUNK_SIZE - deflater->avail_out;
        target->write(chunk, produced);
        compressedCount += produced;
    } while (deflater->avail_out == 0);
}

} // namespace Tamrix::Io
