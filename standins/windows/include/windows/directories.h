#pragma once

// Making, removing and listing directories; the current and the temporary one.

#include <windows/files.h>

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    WCHAR cFileName[MAX_PATH];
};

WINDOWS_API BOOL CreateDirectoryW(LPCWSTR path, SECURITY_ATTRIBUTES* security);
/// Removes an empty directory, or a link to any directory.
WINDOWS_API BOOL RemoveDirectoryW(LPCWSTR path);
WINDOWS_API BOOL SetCurrentDirectoryW(LPCWSTR path);

/// The last component may hold * and ?. Matches come in alphabetical order, after "." and "..".
WINDOWS_API HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found);
WINDOWS_API BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* found);
WINDOWS_API BOOL FindClose(HANDLE search);

/// TMP, TEMP or the user's own temporary folder, ending in a backslash. Answers its length, or the size needed.
WINDOWS_API DWORD GetTempPathW(DWORD size, LPWSTR buffer);

/// Writes "directory\<prefix><hexadecimal number>.TMP" into a buffer of `MAX_PATH` characters and answers the number,
/// or 0 on failure. When `unique` is 0, it picks a free number and creates the file.
WINDOWS_API UINT GetTempFileNameW(LPCWSTR directory, LPCWSTR prefix, UINT unique, LPWSTR name);
