#include "tamrixlib/io/deflatestream.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/memorystream.h"
#include "tamrixlib/net/protocol.h"
#include "tamrixlib/utility/debugprint.h"

#include <algorithm>

namespace Tamrix::Protocol {

using enum SocketResult;

namespace {

constexpr int FILE_WAIT_SECONDS = 120;
constexpr int MEMORY_WAIT_SECONDS = 3600;
constexpr int MILLISECONDS_PER_SECOND = 1000;

/// The bytes that leave for one operation, within its time limit.
class SocketOutputStream {
public:
    SocketOutputStream(Detail::SocketConnection& connection, const SocketTimeLimit& limit)
        : connection(connection), limit(limit) {}

    void waitForLimitOr(const int seconds) { connection.setWait(limit ? *limit / MILLISECONDS_PER_SECOND : seconds); }

    /// Tries again for as long as no byte at all is taken.
    SocketResult write(const void* data, const int size) {
        while (connection.isOk()) {
            const int written = connection.write(data, size);
            if (limit && timer.getElapsed() > *limit) {
                return TIMED_OUT;
            }
            if (written > 0) {
                return written == size && connection.isOk() ? SUCCESS : FAILED;
            }
        }
        return FAILED;
    }

private:
    Detail::SocketConnection& connection;
    const SocketTimeLimit limit;
    const Timer timer;
};

/// Hands `size` bytes to the consumer in pieces, until it fails. A source that ends early is a failure.
template <typename TConsumer>
SocketResult forEachPiece(Io::BinaryInputStream& source, const std::int64_t size, const TConsumer& consume) {
    std::uint8_t piece[PIECE_SIZE];
    SocketResult result = SUCCESS;
    for (std::int64_t done = 0; done < size && result == SUCCESS; done += PIECE_SIZE) {
        const int count = static_cast<int>(std::min<std::int64_t>(size - done, PIECE_SIZE));
        result = source.read(piece, count) == count ? consume(piece, count, done) : FAILED;
    }
    return result;
}

SocketResult compress(Io::BinaryInputStream& source, const std::int64_t size, Io::BinaryOutputStream& target) {
    Io::DeflateOutputStream compressor(makeAuto<Io::ForwardingBinaryOutputStream>(target));
    const SocketResult result = forEachPiece(source, size, [&](const void* piece, const int count, std::int64_t) {
        compressor.write(piece, count);
        return SUCCESS;
    });
    compressor.close();
    return result;
}

void announcePayload(XmlString& header, const std::int64_t size, const DataCompression compression) {
    header.addChild(FILE_SIZE, toStr(size));
    header.addChild(COMPRESSED, toStr(compression));
}

} // namespace

SocketResult sendHeader(Detail::SocketConnection& connection, const DataType type, const XmlString& header,
                        const SocketTimeLimit& limit) {
    SocketOutputStream output(connection, limit);
    connection.setWait(POLL_SECONDS);
    XmlString complete(DATA_TYPE, toStr(type));
    complete.addTree(header);
    const std::string bytes = Detail::toTerminatedUtf8(complete.text());
    return output.write(bytes.data(), static_cast<int>(bytes.size()));
}

SocketResult sendFile(Detail::SocketConnection& connection, const Io::Path& path, XmlString header,
                      const DataCompression compression, const DataType type, const SocketTimeLimit& limit) {
    const std::int64_t fileSize = Io::fileSize(path);
    if (fileSize < 0) {
        return FAILED;
    }
    SocketOutputStream output(connection, limit);
    Io::FileInputStream file(path);
    announcePayload(header, fileSize, compression);

    const auto send = [&](Io::BinaryInputStream& payload, const std::int64_t size) {
        if (const SocketResult result = sendHeader(connection, type, header, limit); result != SUCCESS) {
            return result;
        }
        output.waitForLimitOr(FILE_WAIT_SECONDS);
        return forEachPiece(payload, size, [&](const void* piece, const int count, std::int64_t) {
            return output.write(piece, count);
        });
    };
    if (compression != DataCompression::DEFLATE) {
        return send(file, fileSize);
    }

    // The header states the compressed size, so all must be compressed before anything is sent.
    Io::ArrayOutputStream compressed;
    if (compress(file, fileSize, compressed) != SUCCESS) {
        return FAILED;
    }
    header.addChild(COMPRESSED_SIZE, toStr(compressed.data().size()));
    Io::MemoryInputStream payload(compressed.data());
    return send(payload, compressed.data().size());
}

SocketResult sendMemory(Detail::SocketConnection& connection, const ArrayView<const std::uint8_t> bytes,
                        XmlString header, const DataCompression compression, const DataType type,
                        const SocketTimeLimit& limit) {
    SocketOutputStream output(connection, limit);
    announcePayload(header, bytes.size(), compression);
    if (const SocketResult result = sendHeader(connection, type, header, limit); result != SUCCESS) {
        return result;
    }
    output.waitForLimitOr(MEMORY_WAIT_SECONDS);
    Io::MemoryInputStream payload(bytes);
    return forEachPiece(payload, bytes.size(), [&](const void* piece, const int count, const std::int64_t done) {
        const SocketResult result = output.write(piece, count);
        if (result == FAILED) {
            debugPrint(u"!!!!! FAILED TO WRITE CHUNK", done, u'/', bytes.size());
        }
        return result;
    });
}

} // namespace Tamrix::Protocol
