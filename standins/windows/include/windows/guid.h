#pragma once

// Globally unique identifiers and their text form: 8, 4, 4, 4 and 12 hexadecimal digits, joined by hyphens.

#include <windows/api.h>
#include <windows/types.h>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    bool operator==(const GUID&) const = default;
};

using UUID = GUID;
using RPC_STATUS = LONG;
using RPC_CSTR = unsigned char*;

inline constexpr RPC_STATUS RPC_S_OK = 0;
inline constexpr RPC_STATUS RPC_S_INVALID_STRING_UUID = 1705;

/// A random identifier (version 4).
WINDOWS_API RPC_STATUS UuidCreate(UUID* uuid);

/// In lower case. The text must be given to `RpcStringFreeA`.
WINDOWS_API RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* text);
WINDOWS_API RPC_STATUS RpcStringFreeA(RPC_CSTR* text);

/// Accepts either case, but no braces. A null text is the identifier of zeros.
WINDOWS_API RPC_STATUS UuidFromStringA(const unsigned char* text, UUID* uuid);
