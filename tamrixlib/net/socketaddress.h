#pragma once

#include "tamrixlib/containers/string.h"

#include <memory>

class wxIPV4address;

namespace Tamrix {

/// An IPv4 host and a port.
class TAMRIXLIB_API SocketAddress {
public:
    SocketAddress();
    /// The host is a name or a dotted text. One that cannot be resolved is not reported.
    SocketAddress(const String& host, std::uint16_t port);
    explicit SocketAddress(const wxIPV4address& address);
    SocketAddress(const SocketAddress& other);
    SocketAddress& operator=(const SocketAddress& other);
    /// The other may only be destroyed or assigned to afterwards.
    SocketAddress& operator=(SocketAddress&& other) noexcept;
    ~SocketAddress();

    static SocketAddress anyAddress(std::uint16_t port);
    static SocketAddress broadcast(std::uint16_t port);
    static SocketAddress localhost(std::uint16_t port);

    /// Whether the text is four dotted numbers from 0 to 255.
    static bool isValid(const String& text);

    /// Compares the hosts only.
    bool operator==(const SocketAddress& other) const { return toString() == other.toString(); }

    String getHostName() const;
    /// The dotted text of the host.
    String toString() const;
    std::uint16_t getPort() const;
    void setPort(std::uint16_t port);
    bool isBroadcast() const { return toString() == u"255.255.255.255"; }

    const wxIPV4address& toWx() const { return *address; }

private:
    std::unique_ptr<wxIPV4address> address;
};

/// The dotted text that this computer's full name resolves to.
TAMRIXLIB_API String getLocalIpAddress();

} // namespace Tamrix
