#include "tamrixlib/io/stream.h"

#include "tamrixlib/common/exception.h"

#include <algorithm>
#include <cstring>

namespace Tamrix::Io {

int64_t BinaryInputStream::read(void* buffer, const int64_t size) {
    lastReadCount = 0;
    if (!buffer || size <= 0) {
        return 0;
    }
    auto* bytes = static_cast<uint8_t*>(buffer);
    int64_t count = 0;
    if (!putBackBuffer.isEmpty()) {
        count = std::min(putBackBuffer.size() - putBackCursor, size);
        std::memcpy(bytes, &putBackBuffer[putBackCursor], count);
        putBackCursor += count;
        if (putBackCursor == putBackBuffer.size()) {
            putBackBuffer.clear();
            putBackCursor = 0;
        }
    }
    if (count < size) {
        count += readImpl(bytes + count, size - count);
    }
    return lastReadCount = count;
}

bool BinaryInputStream::eof() const {
    return putBackBuffer.isEmpty() && eofImpl();
}

void BinaryInputStream::putBack(const void* data, const int64_t size) {
    if (!data || size <= 0) {
        return;
    }
    if (size > lastReadCount) {
        throw Exception(u"Io::BinaryInputStream::putBack() - putting back more than acquired during the last read.");
    }
    if (putBackBuffer.isEmpty()) {
        putBackBuffer.assign({static_cast<const uint8_t*>(data), size});
    } else {
        // The last read was served from the buffer, which still has those bytes.
        TAMRIX_CHECK(size <= putBackCursor);
        putBackCursor -= size;
    }
}

void BinaryInputStream::readObject(void* object, const int64_t size) {
    if (read(object, size) != size) {
        throw Exception(u"Could not load object from the stream.");
    }
}

void SeekableBinaryInputStream::putBack(const void* data, const int64_t size) {
    if (data && size > 0) {
        seekgImpl(-size, SeekOrigin::CURRENT);
    }
}

void BinaryOutputStream::write(const void* data, const int64_t size) {
    if (data && size > 0) {
        writeImpl(data, size);
    }
}

void readRequired(BinaryInputStream& input, void* buffer, const int64_t size) {
    if (input.read(buffer, size) != size) {
        throw Exception(u"Could not extract the required number of bytes from the input stream");
    }
}

int64_t forwardStreamTo(BinaryInputStream& input, BinaryOutputStream& output) {
    return forwardStreamTo(input, output, [](int64_t) {});
}

int64_t forwardStreamTo(BinaryInputStream& input, BinaryOutputStream& output, const ForwardProgress& progress) {
    uint8_t chunk[65536];
    int64_t total = 0;
    do {
        if (const int64_t count = input.read(chunk, sizeof(chunk))) {
            output.write(chunk, count);
            total += count;
            progress(total);
        }
    } while (!input.eof());
    return total;
}

BinaryOutputStream& flush(BinaryOutputStream& output) {
    output.flush();
    return output;
}

} // namespace Tamrix::Io

namespace Tamrix::Detail {

int64_t seekTarget(const int64_t offset, const Io::SeekOrigin origin, const int64_t position, const int64_t size) {
    const auto from = [offset](const int64_t start) {
        return offset > 0 && start > std::numeric_limits<int64_t>::max() - offset ? -1 : start + offset;
    };
    switch (origin) {
    case Io::SeekOrigin::BEGIN:
        return offset;
    case Io::SeekOrigin::CURRENT:
        return from(position);
    case Io::SeekOrigin::END:
        return from(size);
    }
    TAMRIX_STOP();
}

} // namespace Tamrix::Detail
