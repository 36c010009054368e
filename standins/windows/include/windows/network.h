#pragma once

// This machine's network adapters, and the little of the socket interface that wxWidgets does not wrap.

#include <windows/api.h>
#include <windows/types.h>

#include <netinet/in.h>

using SOCKET = int;
using SOCKADDR = sockaddr;

enum SocketCommand { SOCKET_NONBLOCKING };

/// Answers 0, or -1 on failure.
WINDOWS_API int ioctlsocket(SOCKET socket, SocketCommand command, ULONG* argument);

/// The text of an `in_addr` or an `in6_addr`. Null when the buffer is too small.
WINDOWS_API LPCWSTR InetNtopW(int family, const void* address, LPWSTR buffer, SIZE_T capacity);

inline constexpr ULONG GAA_FLAG_SKIP_MULTICAST = 0x4;
inline constexpr ULONG GAA_FLAG_SKIP_DNS_SERVER = 0x8;

inline constexpr DWORD IF_TYPE_OTHER = 1;
inline constexpr DWORD IF_TYPE_ETHERNET_CSMACD = 6;
inline constexpr DWORD IF_TYPE_SOFTWARE_LOOPBACK = 24;
inline constexpr DWORD IF_TYPE_IEEE80211 = 71;

enum IF_OPER_STATUS { IfOperStatusUp = 1, IfOperStatusDown = 2 };

struct SOCKET_ADDRESS {
    SOCKADDR* lpSockaddr;
    int iSockaddrLength;
};

struct IP_ADAPTER_UNICAST_ADDRESS {
    IP_ADAPTER_UNICAST_ADDRESS* Next;
    SOCKET_ADDRESS Address;
};

struct IP_ADAPTER_ADDRESSES {
    IP_ADAPTER_ADDRESSES* Next;
    const char* AdapterName;
    LPCWSTR FriendlyName;
    IP_ADAPTER_UNICAST_ADDRESS* FirstUnicastAddress;
    DWORD IfType;
    IF_OPER_STATUS OperStatus;
};

/// Builds a linked list in the buffer, which must be aligned for pointers. When `size` is too small, it is set to what
/// is needed and the answer is `ERROR_BUFFER_OVERFLOW`. Only unicast addresses are ever listed.
WINDOWS_API ULONG GetAdaptersAddresses(ULONG family, ULONG flags, void* reserved, IP_ADAPTER_ADDRESSES* buffer,
                                       ULONG* size);
