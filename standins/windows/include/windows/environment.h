#pragma once

// The process's environment variables. Their names are compared without regard to case.

#include <windows/api.h>
#include <windows/types.h>

/// Answers the length of the value; when the buffer is too small, the size needed with the terminator; when the
/// variable is not set, 0.
WINDOWS_API DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);

/// A null value removes the variable.
WINDOWS_API BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
