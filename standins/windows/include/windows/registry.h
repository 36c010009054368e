#pragma once

// The registry. It is kept in the home folder and shared by all processes. Names are compared without regard to case,
// and the functions answer their error codes directly.

#include <windows/api.h>
#include <windows/errors.h>
#include <windows/handles.h>
#include <windows/types.h>

using HKEY = struct KeyHandle*;
using LSTATUS = LONG;
using REGSAM = DWORD;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(ULONG_PTR{0x80000000});
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(ULONG_PTR{0x80000001});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(ULONG_PTR{0x80000002});
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(ULONG_PTR{0x80000003});
inline const HKEY HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(ULONG_PTR{0x80000005});

inline constexpr REGSAM KEY_QUERY_VALUE = 0x00001;
inline constexpr REGSAM KEY_SET_VALUE = 0x00002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x00004;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD RRF_RT_ANY = 0xFFFF;

/// Reading values needs `KEY_QUERY_VALUE` in the handle's access, and changing them `KEY_SET_VALUE`.
WINDOWS_API LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);

/// Also creates the keys on the way. The disposition is not reported.
WINDOWS_API LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                    REGSAM access, const SECURITY_ATTRIBUTES* security, HKEY* result,
                                    DWORD* disposition);

/// Refuses a key that has sub-keys.
WINDOWS_API LSTATUS RegDeleteKeyExW(HKEY key, LPCWSTR subKey, REGSAM view, DWORD reserved);
WINDOWS_API LSTATUS RegCloseKey(HKEY key);

/// `size` gives the room in `data` and receives the value's size, in bytes. All results are optional.
WINDOWS_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);

/// As `RegQueryValueExW`, for a sub-key's value. The flags must be `RRF_RT_ANY`; nothing is expanded.
WINDOWS_API LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD flags, DWORD* type, void* data,
                                 DWORD* size);

WINDOWS_API LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
WINDOWS_API LSTATUS RegDeleteKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR name);

/// The number of values, and the length of their longest name without its terminator.
WINDOWS_API LSTATUS RegQueryInfoKeyW(HKEY key, DWORD* valueCount, DWORD* longestValueName);

/// Values are numbered in the order of their creation. `nameLength` gives the room and receives the length.
WINDOWS_API LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved, DWORD* type,
                                  BYTE* data, DWORD* size);
