#pragma once

// TCP and UDP for any thread, in a program that has started wxWidgets. Each socket does one operation at a time.

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/net/socketaddress.h"
#include "tamrixlib/net/socketmessages.h"

class wxSocketBase;

namespace Tamrix {

namespace Detail {
class SocketConnection;
}

/// A connection that carries messages. Files that cannot be accessed and corrupt compressed data throw; everything
/// else is told by the result.
class TAMRIXLIB_API TcpSocket : public Polymorphic {
public:
    /// Takes over a connected socket, if there is one.
    explicit TcpSocket(wxSocketBase* socket = nullptr);
    TcpSocket(TcpSocket&& other);
    /// Exchanges the two connections.
    TcpSocket& operator=(TcpSocket&& other);
    ~TcpSocket() override;

    /// Final. An operation on another thread fails at its next step.
    void close();

    /// Never waits for a transfer.
    bool isOk() const;

    Optional<SocketAddress> getPeerAddress() const;

    /// Fails when no message begins within a second, so that a loop can poll. A file that exists already is replaced
    /// only by a complete one.
    SocketResult readData(SocketMessage& message, const ReadDataContext& context);

    /// Like readData, but any other kind of message is a failure.
    SocketResult readString(XmlString& message);

    SocketResult writeString(const XmlString& header, const SocketTimeLimit& limit = {});

    SocketResult writeFile(const Io::Path& file, const XmlString& header, DataCompression compression, DataType type,
                           const SocketTimeLimit& limit = {});

    /// The compression is announced but never applied.
    SocketResult writeRawMemory(ArrayView<const std::uint8_t> bytes, const XmlString& header,
                                DataCompression compression, DataType type, const SocketTimeLimit& limit = {});

    /// Sends whichever kind the message holds.
    SocketResult writeData(const SocketMessage& message, DataCompression compression, DataType type);

protected:
    AutoPtr<Detail::SocketConnection> connection;
};

class TAMRIXLIB_API TcpClient : public TcpSocket {
public:
    /// Connects. Unless a failure is to drop the socket, `connect` may try again.
    TcpClient(const SocketAddress& address, std::uint32_t waitSeconds, bool dropOnFailure);

    bool connect(const SocketAddress& address);
};

class TAMRIXLIB_API TcpListener : public Noncopyable {
public:
    TcpListener(const SocketAddress& address, std::uint32_t waitSeconds);
    TcpListener(TcpListener&& other);
    /// Exchanges the two listeners.
    TcpListener& operator=(TcpListener&& other);
    ~TcpListener();

    bool isOk() const;

    /// The result is not OK when nobody came.
    TcpSocket acceptConnection(bool wait);

    void killPendingConnections();
    void close();

private:
    AutoPtr<Detail::SocketConnection> server;
};

/// Each datagram is one text of fewer than 511 bytes.
class TAMRIXLIB_API UdpSocket : public Noncopyable {
public:
    enum class ConstructFlag { BROADCAST = 1, NO_BIND = 2 };

    UdpSocket(const SocketAddress& address, Flags<ConstructFlag> flags);
    ~UdpSocket();

    bool isOk() const;
    void close();
    SocketAddress getLocalAddress() const { return localAddress; }

    /// Fails at once when nothing has arrived.
    SocketResult readString(XmlString& message, SocketAddress& from);

    /// By default to this socket's own address.
    SocketResult writeString(const XmlString& message, Optional<SocketAddress> to = {}) const;

private:
    SocketAddress localAddress;
    AutoPtr<Detail::SocketConnection> connection;
};

namespace Legacy {

/// Zero-terminated UTF-8 texts for callers that hold a socket of wxWidgets. Nothing is locked.
class TAMRIXLIB_API WxSocket {
public:
    /// Makes the socket wait for whole reads and writes. Only `close` destroys it.
    explicit WxSocket(wxSocketBase* socket);

    void close();

    static SocketResult readString(wxSocketBase* socket, String& text, int waitSeconds);
    static SocketResult writeString(wxSocketBase* socket, const String& text, int waitSeconds);

private:
    wxSocketBase* socket;
};

} // namespace Legacy

} // namespace Tamrix
