#include <windows/network.h>

#include "standins/windows/src/kernel/failure.h"

#include <windows/text.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>
#include <vector>

using namespace WindowsStandin;

namespace {

struct Adapter {
    std::string name;
    bool isUp;
    std::vector<sockaddr_storage> addresses;
};

// What the caller's buffer holds: all adapters, then all addresses.
struct AdapterRecord {
    IP_ADAPTER_ADDRESSES entry;
    char name[IF_NAMESIZE];
    char16_t friendlyName[IF_NAMESIZE];
};

struct AddressRecord {
    IP_ADAPTER_UNICAST_ADDRESS entry;
    sockaddr_storage address;
};

int addressSize(const int family) {
    return family == AF_INET ? sizeof(sockaddr_in) : family == AF_INET6 ? sizeof(sockaddr_in6) : 0;
}

std::vector<Adapter> groupByAdapter(const ifaddrs* entries, const ULONG family) {
    std::vector<Adapter> adapters;
    for (const ifaddrs* entry = entries; entry; entry = entry->ifa_next) {
        auto adapter = std::ranges::find(adapters, entry->ifa_name, &Adapter::name);
        if (adapter == adapters.end()) {
            adapter = adapters.insert(adapter, {entry->ifa_name, (entry->ifa_flags & IFF_RUNNING) != 0, {}});
        }
        const sockaddr* address = entry->ifa_addr;
        if (address && addressSize(address->sa_family) > 0 && (family == AF_UNSPEC || family == address->sa_family)) {
            std::memcpy(&adapter->addresses.emplace_back(), address, addressSize(address->sa_family));
        }
    }
    return adapters;
}

DWORD interfaceType(const std::string& name) {
    const std::string folder = "/sys/class/net/" + name;
    int hardware = ARPHRD_VOID;
    std::ifstream(folder + "/type") >> hardware;
    if (std::error_code ignored; std::filesystem::exists(folder + "/wireless", ignored)) {
        return IF_TYPE_IEEE80211;
    }
    return hardware == ARPHRD_ETHER      ? IF_TYPE_ETHERNET_CSMACD
           : hardware == ARPHRD_LOOPBACK ? IF_TYPE_SOFTWARE_LOOPBACK
                                         : IF_TYPE_OTHER;
}

void layOut(const std::vector<Adapter>& adapters, AdapterRecord* record) {
    auto* addressRecord = reinterpret_cast<AddressRecord*>(record + adapters.size());
    for (const Adapter& adapter : adapters) {
        *record = {};
        adapter.name.copy(record->name, IF_NAMESIZE - 1);
        toUtf16(adapter.name).copy(record->friendlyName, IF_NAMESIZE - 1);
        record->entry = {&adapter == &adapters.back() ? nullptr : &record[1].entry,
                         record->name,
                         record->friendlyName,
                         nullptr,
                         interfaceType(adapter.name),
                         adapter.isUp ? IfOperStatusUp : IfOperStatusDown};

        IP_ADAPTER_UNICAST_ADDRESS** link = &record->entry.FirstUnicastAddress;
        for (const sockaddr_storage& address : adapter.addresses) {
            auto* stored = reinterpret_cast<SOCKADDR*>(&addressRecord->address);
            *addressRecord = {{nullptr, {stored, addressSize(address.ss_family)}}, address};
            *link = &addressRecord++->entry;
            link = &(*link)->Next;
        }
        ++record;
    }
}

} // namespace

int ioctlsocket(const SOCKET socket, SocketCommand /*command*/, ULONG* argument) {
    return ioctl(socket, FIONBIO, argument) == 0 ? 0 : fail(errorFromErrno(errno), -1);
}

LPCWSTR InetNtopW(const int family, const void* address, const LPWSTR buffer, const SIZE_T capacity) {
    char text[INET6_ADDRSTRLEN];
    if (!inet_ntop(family, address, text, static_cast<socklen_t>(std::min(sizeof(text), capacity)))) {
        return fail<LPCWSTR>(ERROR_INVALID_PARAMETER);
    }
    std::copy_n(text, std::strlen(text) + 1, buffer);
    return buffer;
}

ULONG GetAdaptersAddresses(const ULONG family, ULONG /*flags*/, void* /*reserved*/, IP_ADAPTER_ADDRESSES* buffer,
                           ULONG* size) {
    ifaddrs* entries = nullptr;
    if (getifaddrs(&entries) != 0) {
        return errorFromErrno(errno);
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(entries, freeifaddrs);
    const std::vector<Adapter> adapters = groupByAdapter(entries, family);
    if (adapters.empty()) {
        return ERROR_NO_MORE_ITEMS;
    }

    std::size_t needed = 0;
    for (const Adapter& adapter : adapters) {
        needed += sizeof(AdapterRecord) + adapter.addresses.size() * sizeof(AddressRecord);
    }
    if (!buffer || *size < needed) {
        *size = static_cast<ULONG>(needed);
        return ERROR_BUFFER_OVERFLOW;
    }
    layOut(adapters, reinterpret_cast<AdapterRecord*>(buffer));
    return ERROR_SUCCESS;
}
