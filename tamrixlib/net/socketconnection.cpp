#include "tamrixlib/net/socketconnection.h"

#include <windows/network.h>

#include <wx/socket.h>

namespace Tamrix::Detail {

bool SocketConnection::isOk() const {
    const SimpleLock::Guard guard(stateLock);
    return !closed && socket && socket->IsOk() && !socket->IsClosed();
}

void SocketConnection::close() {
    {
        // Said before waiting for the running operation, which stops when it sees this.
        const SimpleLock::Guard guard(stateLock);
        closed = true;
    }
    const SimpleLock::Guard operation(operationLock);
    const SimpleLock::Guard guard(stateLock);
    if (socket) {
        std::exchange(socket, nullptr)->Destroy();
    }
}

void SocketConnection::exchange(SocketConnection& other) {
    const SimpleLock::Guard operation(operationLock);
    const SimpleLock::Guard guard(stateLock);
    std::swap(socket, other.socket);
    std::swap(closed, other.closed);
}

void SocketConnection::setWait(const std::int64_t seconds) {
    if (socket->GetTimeout() != seconds) {
        socket->SetTimeout(seconds);
    }
}

int SocketConnection::read(void* buffer, const int size) {
    const auto count = static_cast<int>(socket->Read(buffer, size).LastReadCount());
    if (count < size) {
        noteBreak();
    }
    return count;
}

int SocketConnection::write(const void* data, const int size) {
    const auto count = static_cast<int>(socket->Write(data, size).LastWriteCount());
    if (count < size) {
        noteBreak();
    }
    return count;
}

// To wxWidgets a connection that the peer has reset is not closed, and the protocol would retry on it for ever.
void SocketConnection::noteBreak() {
    if (socket->LastError() == wxSOCKET_IOERR) {
        const SimpleLock::Guard guard(stateLock);
        closed = true;
    }
}

Optional<String> SocketConnection::readText() {
    std::string bytes;
    for (char byte = 0; read(&byte, 1) == 1 && isOk(); bytes += byte) {
        if (byte == 0) {
            return String::fromUtf8(bytes);
        }
    }
    return {};
}

wxSocketBase* boundWaiting(wxSocketBase* socket) {
    // wxWidgets leaves the waiting of such a socket to the system, which knows no limit, unless the system refuses.
    if (socket && socket->IsOk()) {
        ULONG refuses = 1;
        ioctlsocket(socket->GetSocket(), SOCKET_NONBLOCKING, &refuses);
    }
    return socket;
}

std::string toTerminatedUtf8(const String& text) {
    return text.toStdString() + '\0';
}

} // namespace Tamrix::Detail
