#include "tamrixlib/net/adapters.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/containers/array.h"
#include "tamrixlib/platform/winapi.h"

#include <windows/errors.h>
#include <windows/network.h>

namespace Tamrix {

namespace {

bool isWanted(const IP_ADAPTER_ADDRESSES& adapter, const Flags<AdapterFlag> flags) {
    if (flags.has(AdapterFlag::ONLY_UP) && adapter.OperStatus != IfOperStatusUp) {
        return false;
    }
    return (flags.has(AdapterFlag::ETHERNET) && adapter.IfType == IF_TYPE_ETHERNET_CSMACD) ||
           (flags.has(AdapterFlag::WIRELESS) && adapter.IfType == IF_TYPE_IEEE80211);
}

String addressText(const SOCKADDR* address) {
    char16_t text[INET6_ADDRSTRLEN];
    if (address->sa_family == AF_INET) {
        return InetNtopW(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, INET_ADDRSTRLEN);
    }
    TAMRIX_CHECK(address->sa_family == AF_INET6);
    return InetNtopW(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, INET6_ADDRSTRLEN);
}

AdapterInfo describe(const IP_ADAPTER_ADDRESSES& adapter) {
    AdapterInfo info = {String::fromAscii(adapter.AdapterName), adapter.FriendlyName, {}};
    for (const auto* unicast = adapter.FirstUnicastAddress; unicast; unicast = unicast->Next) {
        info.addresses.push(addressText(unicast->Address.lpSockaddr));
    }
    return info;
}

} // namespace

Expected<Stack<AdapterInfo>> getNetworkAdapters(const Flags<AdapterFlag> flags) {
    using enum AdapterFlag;
    Stack<AdapterInfo> adapters;
    if (!flags.hasAny({IPV4, IPV6})) {
        return adapters;
    }
    const ULONG family = flags.hasAll({IPV4, IPV6}) ? AF_UNSPEC : flags.has(IPV4) ? AF_INET : AF_INET6;
    constexpr ULONG SKIPPED = GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;

    ULONG size = 0;
    if (GetAdaptersAddresses(family, SKIPPED, nullptr, nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0) {
        return makeUnexpected(u"Cannot obtain necessary number of adapters");
    }
    Array<IP_ADAPTER_ADDRESSES> buffer(static_cast<int>(size / sizeof(IP_ADAPTER_ADDRESSES)) + 1);
    if (const ULONG error = GetAdaptersAddresses(family, SKIPPED, nullptr, buffer.data(), &size)) {
        return makeUnexpected(WinApi::getErrorMessage(error));
    }
    for (const IP_ADAPTER_ADDRESSES* adapter = buffer.data(); adapter; adapter = adapter->Next) {
        if (isWanted(*adapter, flags)) {
            adapters.push(describe(*adapter));
        }
    }
    return adapters;
}

} // namespace Tamrix
