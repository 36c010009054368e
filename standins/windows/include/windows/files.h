#pragma once

// Opening files, asking about them, moving and deleting them. Their content is reached through <windows/crtfiles.h>.

#include <windows/api.h>
#include <windows/errors.h>
#include <windows/handles.h>
#include <windows/types.h>

inline constexpr DWORD FILE_READ_ATTRIBUTES = 0x80;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD GENERIC_READ = 0x80000000;

inline constexpr DWORD FILE_SHARE_READ = 1;
inline constexpr DWORD FILE_SHARE_WRITE = 2;
inline constexpr DWORD FILE_SHARE_DELETE = 4;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

/// Lets `CreateFileW` open a directory.
inline constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;

inline constexpr DWORD FILE_NAME_NORMALIZED = 0;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 2;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 8;

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};

/// Hundreds of nanoseconds since 1601, UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct BY_HANDLE_FILE_INFORMATION {
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};

/// Fails with `ERROR_SHARING_VIOLATION` when the access or the sharing conflicts with another handle of this process.
WINDOWS_API HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES* security,
                               DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);

WINDOWS_API BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
WINDOWS_API BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information);

/// Those of a link itself, not of what it leads to.
WINDOWS_API DWORD GetFileAttributesW(LPCWSTR path);

/// Refuses a file that is read-only, or open without `FILE_SHARE_DELETE`.
WINDOWS_API BOOL DeleteFileW(LPCWSTR path);
WINDOWS_API BOOL MoveFileExW(LPCWSTR source, LPCWSTR target, DWORD flags);

// The next two answer the length of the name, the size needed when the buffer is too small, or 0 on failure.

/// The name with its links resolved, behind the prefix "\\?\".
WINDOWS_API DWORD GetFinalPathNameByHandleW(HANDLE file, LPWSTR buffer, DWORD size, DWORD flags);
/// As on a volume without short names, an existing path is its own short form.
WINDOWS_API DWORD GetShortPathNameW(LPCWSTR path, LPWSTR buffer, DWORD size);

/// True unless the path begins with a backslash or a drive.
WINDOWS_API BOOL PathIsRelativeW(LPCWSTR path);
