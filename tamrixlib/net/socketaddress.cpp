#include "tamrixlib/net/socketaddress.h"

#include <algorithm>
#include <wx/socket.h>
#include <wx/utils.h>

namespace Tamrix {

namespace {

template <typename TSetHost>
SocketAddress specialAddress(const TSetHost setHost, const std::uint16_t port) {
    wxIPV4address address;
    (address.*setHost)();
    address.Service(port);
    return SocketAddress(address);
}

} // namespace

SocketAddress::SocketAddress() : address(std::make_unique<wxIPV4address>()) {}

SocketAddress::SocketAddress(const String& host, const std::uint16_t port) : SocketAddress() {
    address->Hostname(wxString(host.toWide()));
    setPort(port);
}

SocketAddress::SocketAddress(const wxIPV4address& address) : address(std::make_unique<wxIPV4address>(address)) {}

SocketAddress::SocketAddress(const SocketAddress& other) : SocketAddress(other.toWx()) {}

SocketAddress& SocketAddress::operator=(const SocketAddress& other) {
    return *this = SocketAddress(other);
}

SocketAddress& SocketAddress::operator=(SocketAddress&& other) noexcept = default;

SocketAddress::~SocketAddress() = default;

SocketAddress SocketAddress::anyAddress(const std::uint16_t port) {
    return specialAddress(&wxIPV4address::AnyAddress, port);
}

SocketAddress SocketAddress::broadcast(const std::uint16_t port) {
    return specialAddress(&wxIPV4address::BroadcastAddress, port);
}

SocketAddress SocketAddress::localhost(const std::uint16_t port) {
    return specialAddress(&wxIPV4address::LocalHost, port);
}

bool SocketAddress::isValid(const String& text) {
    const Stack<String> parts = text.explode(u".", String::ExplodeMode::DROP_EMPTY);
    return parts.size() == 4 && std::ranges::all_of(parts, [](const String& part) {
               int number = 0;
               return fromStr(part, number) && number >= 0 && number <= UINT8_MAX;
           });
}

String SocketAddress::getHostName() const {
    return String::fromWide(address->Hostname().ToStdWstring());
}

String SocketAddress::toString() const {
    return String::fromWide(address->IPAddress().ToStdWstring());
}

std::uint16_t SocketAddress::getPort() const {
    return address->Service();
}

void SocketAddress::setPort(const std::uint16_t port) {
    address->Service(port);
}

String getLocalIpAddress() {
    return SocketAddress(String::fromWide(wxGetFullHostName().ToStdWstring()), 0).toString();
}

} // namespace Tamrix
