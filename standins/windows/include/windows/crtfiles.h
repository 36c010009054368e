#pragma once

// What the platform's C run-time library adds to <cstdio>. The functions that answer an int answer -1 on failure.

#include <windows/api.h>
#include <windows/types.h>

#include <cstdio>

/// Makes a descriptor that takes over the handle of a file.
WINDOWS_API int _open_osfhandle(std::intptr_t handle, int flags);
/// Makes a stream that takes over such a descriptor.
WINDOWS_API std::FILE* _wfdopen(int descriptor, LPCWSTR mode);
WINDOWS_API int _close(int descriptor);

WINDOWS_API int _fseeki64(std::FILE* stream, std::int64_t offset, int origin);
WINDOWS_API std::int64_t _ftelli64(std::FILE* stream);

WINDOWS_API int _wunlink(LPCWSTR path);
WINDOWS_API int _wrmdir(LPCWSTR path);

/// Answers the buffer, or null when the current directory is unknown or does not fit.
WINDOWS_API LPWSTR _wgetcwd(LPWSTR buffer, int size);
