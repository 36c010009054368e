#pragma once

// This machine: its name, graphics cards, processors and processes, and its source of random numbers.

#include <windows/api.h>
#include <windows/handles.h>
#include <windows/types.h>

inline constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

/// The host name's first label in capitals. `size` gives the room and receives the length.
WINDOWS_API BOOL GetComputerNameW(LPWSTR buffer, DWORD* size);

struct DISPLAY_DEVICEW {
    DWORD cb;
    WCHAR DeviceString[128];
};

/// Describes the display adapters on the PCI bus by their vendor; `device` must be null. False after the last.
WINDOWS_API BOOL EnumDisplayDevicesW(LPCWSTR device, DWORD index, DISPLAY_DEVICEW* result, DWORD flags);

enum LOGICAL_PROCESSOR_RELATIONSHIP { RelationProcessorCore = 0, RelationProcessorPackage = 3, RelationAll = 0xFFFF };

struct SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX {
    LOGICAL_PROCESSOR_RELATIONSHIP Relationship;
    DWORD Size;
};

/// One record for each core and package that this process may run on. `size` gives the room and receives the size
/// needed, in bytes.
WINDOWS_API BOOL GetLogicalProcessorInformationEx(LOGICAL_PROCESSOR_RELATIONSHIP relationship,
                                                  SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX* records, DWORD* size);

inline constexpr DWORD TH32CS_SNAPPROCESS = 2;

struct PROCESSENTRY32W {
    DWORD dwSize;
    DWORD th32ProcessID;
    WCHAR szExeFile[MAX_PATH];
};

/// Only processes can be listed. As on the platform, the first entry is "[System Process]".
WINDOWS_API HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
WINDOWS_API BOOL Process32FirstW(HANDLE snapshot, PROCESSENTRY32W* entry);
WINDOWS_API BOOL Process32NextW(HANDLE snapshot, PROCESSENTRY32W* entry);

using HCRYPTPROV = ULONG_PTR;

inline constexpr DWORD PROV_RSA_FULL = 1;
inline constexpr DWORD CRYPT_VERIFYCONTEXT = 0xF0000000;

/// There are no key containers, so the flags must be `CRYPT_VERIFYCONTEXT`.
WINDOWS_API BOOL CryptAcquireContextW(HCRYPTPROV* context, LPCWSTR container, LPCWSTR provider, DWORD type,
                                      DWORD flags);
WINDOWS_API BOOL CryptGenRandom(HCRYPTPROV context, DWORD count, BYTE* buffer);
WINDOWS_API BOOL CryptReleaseContext(HCRYPTPROV context, DWORD flags);
