#pragma once

// What can be done with a kernel object of any kind.

#include <windows/api.h>
#include <windows/types.h>

inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

inline constexpr DWORD DUPLICATE_SAME_ACCESS = 2;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};

WINDOWS_API BOOL CloseHandle(HANDLE handle);

/// Makes a second handle to the same object, with the same access. Both processes must be the current one.
WINDOWS_API BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target,
                                 DWORD access, BOOL inheritable, DWORD options);

WINDOWS_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

/// Answers `WAIT_OBJECT_0` + the index of the first object that is signalled. Waiting for all is not supported, and
/// all objects but the first are looked at only ten times a second.
WINDOWS_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitForAll, DWORD milliseconds);

/// A constant that stands for the calling process; it need not be closed.
inline HANDLE GetCurrentProcess() {
    return INVALID_HANDLE_VALUE;
}
WINDOWS_API DWORD GetCurrentProcessId();
