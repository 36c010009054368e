#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/deflatestream.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/net/protocol.h"
#include "tamrixlib/utility/debugprint.h"

#include <algorithm>

namespace Tamrix::Protocol {

using enum SocketResult;

namespace {

constexpr int MEMORY_WAIT_SECONDS = 5;

/// Unwinds from below the decompressor, which would take a short read for corrupt data.
struct ConnectionLost {};

/// The payload of one message. A read waits until something arrives.
class SocketInputStream final : public Io::BinaryInputStream {
public:
    SocketInputStream(Detail::SocketConnection& connection, const std::int64_t size)
        : connection(connection), remaining(size) {}

    void skipRest() {
        for (std::uint8_t ignored[256]; remaining > 0;) {
            readImpl(ignored, sizeof(ignored));
        }
    }

protected:
    std::int64_t readImpl(void* buffer, const std::int64_t size) override {
        const std::int64_t wanted = std::min(size, remaining);
        atEnd = wanted < size;
        for (std::int64_t done = 0; done < wanted;) {
            const int piece = static_cast<int>(std::min<std::int64_t>(wanted - done, PIECE_SIZE));
            const int count = connection.read(static_cast<char*>(buffer) + done, piece);
            if (count != piece) {
                debugPrint(u"Received less data than I should: " + toStr(count) + u'/' + toStr(piece));
            }
            done += count;
            remaining -= count;
            debugPrint(u"Read piece, remaining", remaining);
            if (!connection.isOk()) {
                throw ConnectionLost();
            }
        }
        return wanted;
    }

    bool eofImpl() const override { return atEnd; }

private:
    Detail::SocketConnection& connection;
    std::int64_t remaining;
    bool atEnd = false;
};

/// Runs the receiving of a payload between the context's two notifications.
template <typename TReceive>
SocketResult whileNotified(const ReadDataContext& context, const XmlString& header, const TReceive& receive) {
    context.onReceiveStarted(header);
    SocketResult result = FAILED;
    try {
        result = receive();
    } catch (...) {
        context.onReceiveFinished(header);
        throw;
    }
    context.onReceiveFinished(header);
    return result;
}

struct Metadata {
    std::int64_t size;
    bool isCompressed;
};

Optional<Metadata> readMetadata(const XmlString& header) {
    const Optional<std::int64_t> size = header.getChild<std::int64_t>(FILE_SIZE);
    const Optional<std::int64_t> compression = header.getChild<std::int64_t>(COMPRESSED);
    if (!size || *size < 0 || !compression) {
        debugPrint(u"Received invalid XML header (couldn't read metadata)");
        return {};
    }
    return Metadata{*size, *compression == static_cast<int>(DataCompression::DEFLATE)};
}

/// Writes a new file in place, but one that exists already only once its successor is whole.
class IncomingFile {
public:
    explicit IncomingFile(const Io::Path& target)
        : target(target),
          written(Io::fileExists(target) ? Io::getUniqueFileName(Io::Path(target.genericStr() + u".incoming"))
                                         : target),
          stream(written) {}

    ~IncomingFile() {
        if (written != target) {
            stream = Io::FileOutputStream();
            Io::removeFile(written);
        }
    }

    void fillFrom(Io::BinaryInputStream& source) { Io::forwardStreamTo(source, stream); }

    void finish() {
        stream.close();
        if (written != target && !Io::moveFile(written, target, Io::CopyFile::OVERWRITE)) {
            throw Exception::fileAccess(target);
        }
    }

private:
    const Io::Path target;
    const Io::Path written;
    Io::FileOutputStream stream;
};

SocketResult receiveFile(Detail::SocketConnection& connection, const XmlString& header, const Io::Path& path,
                         ReceivedFile& received) {
    const Timer timer;
    const Optional<Metadata> metadata = readMetadata(header);
    if (!metadata) {
        return FAILED;
    }
    const std::int64_t size =
        metadata->isCompressed ? header.getChild<std::int64_t>(COMPRESSED_SIZE).valueOr(-1) : metadata->size;
    if (size < 0) {
        return FAILED;
    }

    IncomingFile file(path);
    connection.setWait(POLL_SECONDS);
    SocketInputStream payload(connection, size);
    try {
        if (metadata->isCompressed) {
            Io::DeflateInputStream decompressor(makeAuto<Io::ForwardingBinaryInputStream>(payload));
            file.fillFrom(decompressor);
            payload.skipRest();
        } else {
            file.fillFrom(payload);
        }
    } catch (const ConnectionLost&) {
        return FAILED;
    }
    file.finish();
    received = {header, path, static_cast<int>(timer.getElapsed())};
    debugPrint(u"Successfully read scene");
    return SUCCESS;
}

SocketResult receiveMemory(Detail::SocketConnection& connection, const XmlString& header, ReceivedRawData& received) {
    const std::int64_t size = readMetadata(header).valueOr(Metadata{0, false}).size;
    debugPrint(u"Receiving data of size ", size);
    if (size < 1 || size > INT32_MAX) {
        debugPrint(u"Received invalid XML header (couldn't read file size)");
        return FAILED;
    }
    received.data.resize(static_cast<int>(size));
    connection.setWait(MEMORY_WAIT_SECONDS);
    if (connection.read(received.data.data(), received.data.size()) != size || !connection.isOk()) {
        return FAILED;
    }
    received.header = header;
    debugPrint(u"Data successfully received");
    return SUCCESS;
}

} // namespace

SocketResult receive(Detail::SocketConnection& connection, SocketMessage& message, const ReadDataContext& context) {
    connection.setWait(POLL_SECONDS);
    const Optional<String> text = connection.readText();
    if (!text) {
        return FAILED;
    }
    debugPrint(u"Received header: ", *text);
    const XmlString header = XmlString::fromString(*text);
    if (!header.getChild(DATA_TYPE)) {
        return FAILED;
    }

    message.setIndex(header.getChild<int>(DATA_TYPE).valueOr(0));
    return message.visit([&]<typename T>(T& received) {
        if constexpr (std::is_same_v<T, ReceivedFile>) {
            const Io::Path path = context.getFilePath(header);
            return whileNotified(context, header, [&] { return receiveFile(connection, header, path, received); });
        } else if constexpr (std::is_same_v<T, ReceivedRawData>) {
            return whileNotified(context, header, [&] { return receiveMemory(connection, header, received); });
        } else {
            received = header;
            return SUCCESS;
        }
    });
}

} // namespace Tamrix::Protocol
