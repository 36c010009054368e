#include "tamrixlib/net/socketconnection.h"
#include "tamrixlib/net/sockets.h"

#include <wx/socket.h>

namespace Tamrix {

namespace {

constexpr std::size_t DATAGRAM_BUFFER_SIZE = 512;

wxSocketBase* createSocket(const SocketAddress& address, const Flags<UdpSocket::ConstructFlag> flags) {
    using enum UdpSocket::ConstructFlag;
    const wxSocketFlags wxFlags =
        wxSOCKET_BLOCK | (flags.has(BROADCAST) ? wxSOCKET_BROADCAST : 0) | (flags.has(NO_BIND) ? wxSOCKET_NOBIND : 0);
    return Detail::boundWaiting(new wxDatagramSocket(address.toWx(), wxFlags));
}

wxDatagramSocket& datagramsOf(const Detail::SocketConnection& connection) {
    return static_cast<wxDatagramSocket&>(*connection.get());
}

} // namespace

UdpSocket::UdpSocket(const SocketAddress& address, const Flags<ConstructFlag> flags)
    : localAddress(address), connection(makeAuto<Detail::SocketConnection>(createSocket(address, flags))) {}

UdpSocket::~UdpSocket() = default;

bool UdpSocket::isOk() const {
    return connection->isOk();
}

void UdpSocket::close() {
    connection->close();
}

SocketResult UdpSocket::readString(XmlString& message, SocketAddress& from) {
    const SimpleLock::Guard guard(connection->operationLock);
    wxIPV4address sender;
    // Not isOk: wxWidgets takes an empty datagram for the end of a connection.
    if (!connection->get() || !connection->get()->IsOk() || !sender.AnyAddress()) {
        return SocketResult::FAILED;
    }
    char bytes[DATAGRAM_BUFFER_SIZE];
    // A socket that any thread may use cannot be told not to wait, so it is asked first.
    if (!connection->get()->WaitForRead(0, 0)) {
        return SocketResult::FAILED;
    }
    const std::size_t count = datagramsOf(*connection).RecvFrom(sender, bytes, sizeof(bytes)).LastReadCount();
    if (count == 0) {
        return SocketResult::FAILED;
    }
    message = XmlString::fromString(String::fromUtf8(std::string_view(bytes, count - 1)));
    from = SocketAddress(sender);
    return SocketResult::SUCCESS;
}

SocketResult UdpSocket::writeString(const XmlString& message, const Optional<SocketAddress> to) const {
    const SimpleLock::Guard guard(connection->operationLock);
    const std::string bytes = Detail::toTerminatedUtf8(message.text());
    if (!connection->get() || !connection->get()->IsOk() || bytes.size() >= DATAGRAM_BUFFER_SIZE) {
        return SocketResult::FAILED;
    }
    wxDatagramSocket& socket = datagramsOf(*connection);
    socket.SendTo((to ? *to : localAddress).toWx(), bytes.data(), static_cast<wxUint32>(bytes.size()));
    return socket.LastWriteCount() == bytes.size() ? SocketResult::SUCCESS : SocketResult::FAILED;
}

} // namespace Tamrix
