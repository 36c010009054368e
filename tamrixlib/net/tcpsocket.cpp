#include "tamrixlib/net/protocol.h"
#include "tamrixlib/net/sockets.h"
#include "tamrixlib/utility/debugprint.h"

#include <wx/socket.h>

namespace Tamrix {

using Detail::boundWaiting;
using Detail::SocketConnection;

namespace {

constexpr wxSocketFlags STREAM_FLAGS = wxSOCKET_WAITALL | wxSOCKET_BLOCK;

template <typename TOperation>
SocketResult whenOk(SocketConnection& connection, const TOperation& operation) {
    if (!connection.isOk()) {
        return SocketResult::FAILED;
    }
    const SimpleLock::Guard guard(connection.operationLock);
    // Another thread may have closed it while this one waited.
    return connection.isOk() ? operation() : SocketResult::FAILED;
}

/// Runs an operation on somebody else's socket.
template <typename TOperation>
SocketResult withBorrowed(wxSocketBase* socket, const int waitSeconds, const TOperation& operation) {
    struct Loan : SocketConnection {
        using SocketConnection::SocketConnection;
        ~Loan() { release(); }
    } connection(socket);
    return whenOk(connection, [&] {
        connection.setWait(waitSeconds);
        return operation(connection) && connection.isOk() ? SocketResult::SUCCESS : SocketResult::FAILED;
    });
}

bool connectSocket(wxSocketBase& client, const SocketAddress& address) {
    const bool connected = static_cast<wxSocketClient&>(client).Connect(address.toWx(), true);
    boundWaiting(&client);
    return connected && client.IsOk();
}

wxSocketBase* acceptFrom(SocketConnection& server, const bool wait) {
    return static_cast<wxSocketServer*>(server.get())->Accept(wait);
}

} // namespace

TcpSocket::TcpSocket(wxSocketBase* socket) : connection(makeAuto<SocketConnection>(boundWaiting(socket))) {}

TcpSocket::TcpSocket(TcpSocket&& other) : TcpSocket() {
    *this = std::move(other);
}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) {
    connection->exchange(*other.connection);
    return *this;
}

TcpSocket::~TcpSocket() = default;

void TcpSocket::close() {
    connection->close();
}

bool TcpSocket::isOk() const {
    return connection->isOk();
}

Optional<SocketAddress> TcpSocket::getPeerAddress() const {
    const SimpleLock::Guard guard(connection->operationLock);
    const wxSocketBase* socket = connection->get();
    wxIPV4address peer;
    return socket && socket->IsOk() && socket->GetPeer(peer) ? SocketAddress(peer) : Optional<SocketAddress>();
}

SocketResult TcpSocket::readData(SocketMessage& message, const ReadDataContext& context) {
    return whenOk(*connection, [&] { return Protocol::receive(*connection, message, context); });
}

SocketResult TcpSocket::readString(XmlString& text) {
    SocketMessage message;
    if (readData(message, ReadDataContext()) != SocketResult::SUCCESS || !message.holds<XmlString>()) {
        return SocketResult::FAILED;
    }
    text = message.get<XmlString>();
    return SocketResult::SUCCESS;
}

SocketResult TcpSocket::writeString(const XmlString& header, const SocketTimeLimit& limit) {
    return whenOk(*connection, [&] { return Protocol::sendHeader(*connection, DataType::STRING, header, limit); });
}

SocketResult TcpSocket::writeFile(const Io::Path& file, const XmlString& header, const DataCompression compression,
                                  const DataType type, const SocketTimeLimit& limit) {
    return whenOk(*connection, [&] { return Protocol::sendFile(*connection, file, header, compression, type, limit); });
}

SocketResult TcpSocket::writeRawMemory(const ArrayView<const std::uint8_t> bytes, const XmlString& header,
                                       const DataCompression compression, const DataType type,
                                       const SocketTimeLimit& limit) {
    const Detail::FunctionElapsedTime timing("Tamrix::TcpSocket::writeRawMemory");
    return whenOk(*connection,
                  [&] { return Protocol::sendMemory(*connection, bytes, header, compression, type, limit); });
}

SocketResult TcpSocket::writeData(const SocketMessage& message, const DataCompression compression,
                                  const DataType type) {
    if (message.isEmpty()) {
        return SocketResult::FAILED;
    }
    return message.visit([&]<typename T>(const T& content) {
        if constexpr (std::is_same_v<T, ReceivedFile>) {
            return writeFile(content.path, content.header, compression, type);
        } else if constexpr (std::is_same_v<T, ReceivedRawData>) {
            return writeRawMemory(content.data, content.header, compression, type);
        } else {
            return writeString(content);
        }
    });
}

TcpClient::TcpClient(const SocketAddress& address, const std::uint32_t waitSeconds, const bool dropOnFailure)
    : TcpSocket(new wxSocketClient(STREAM_FLAGS)) {
    connection->setWait(waitSeconds);
    if (!connectSocket(*connection->get(), address) && dropOnFailure) {
        close();
    }
}

bool TcpClient::connect(const SocketAddress& address) {
    const auto attempt = [&] {
        return connectSocket(*connection->get(), address) ? SocketResult::SUCCESS : SocketResult::FAILED;
    };
    return whenOk(*connection, attempt) == SocketResult::SUCCESS;
}

TcpListener::TcpListener(const SocketAddress& address, const std::uint32_t waitSeconds)
    : server(makeAuto<SocketConnection>(boundWaiting(new wxSocketServer(address.toWx(), STREAM_FLAGS)))) {
    server->setWait(waitSeconds);
    if (!isOk()) {
        close();
    }
}

TcpListener::TcpListener(TcpListener&& other) : server(makeAuto<SocketConnection>()) {
    *this = std::move(other);
}

TcpListener& TcpListener::operator=(TcpListener&& other) {
    server->exchange(*other.server);
    return *this;
}

TcpListener::~TcpListener() = default;

bool TcpListener::isOk() const {
    return server->isOk();
}

TcpSocket TcpListener::acceptConnection(const bool wait) {
    const SimpleLock::Guard guard(server->operationLock);
    return TcpSocket(isOk() ? acceptFrom(*server, wait) : nullptr);
}

void TcpListener::killPendingConnections() {
    const SimpleLock::Guard guard(server->operationLock);
    while (wxSocketBase* pending = isOk() ? acceptFrom(*server, false) : nullptr) {
        pending->Destroy();
    }
}

void TcpListener::close() {
    server->close();
}

Legacy::WxSocket::WxSocket(wxSocketBase* socket) : socket(socket) {
    socket->SetFlags(STREAM_FLAGS);
    boundWaiting(socket);
}

void Legacy::WxSocket::close() {
    if (socket) {
        std::exchange(socket, nullptr)->Destroy();
    }
}

SocketResult Legacy::WxSocket::readString(wxSocketBase* socket, String& text, const int waitSeconds) {
    return withBorrowed(socket, waitSeconds, [&text](SocketConnection& connection) {
        const Optional<String> received = connection.readText();
        text = received.valueOr(text);
        return received.hasValue();
    });
}

SocketResult Legacy::WxSocket::writeString(wxSocketBase* socket, const String& text, const int waitSeconds) {
    return withBorrowed(socket, waitSeconds, [&text](SocketConnection& connection) {
        const std::string bytes = Detail::toTerminatedUtf8(text);
        return connection.write(bytes.data(), static_cast<int>(bytes.size())) == std::ssize(bytes);
    });
}

} // namespace Tamrix
