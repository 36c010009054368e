#pragma once

// The debugger's output, stack capture and symbol lookup.

#include <windows/api.h>
#include <windows/types.h>

using DWORD64 = std::uint64_t;

/// Writes to the standard error stream.
WINDOWS_API void OutputDebugStringW(LPCWSTR text);
WINDOWS_API BOOL IsDebuggerPresent();
WINDOWS_API void DebugBreak();

inline constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
inline constexpr DWORD EXCEPTION_NONCONTINUABLE = 1;

/// Nothing here can handle one: the process ends by the signal that leaves a core dump.
[[noreturn]] WINDOWS_API void RaiseException(DWORD code, DWORD flags, DWORD argumentCount, const ULONG_PTR* arguments);

/// Stores return addresses, beginning with the one in the caller, and answers how many. The hash is not computed.
WINDOWS_API WORD RtlCaptureStackBackTrace(DWORD framesToSkip, DWORD framesToCapture, void** frames, DWORD* hash);

struct SYMBOL_INFO {
    DWORD64 Address; ///< Where the symbol starts.
    ULONG NameLen;
    char Name[256];
};

/// Only the current process has symbols, and only those that its modules export.
WINDOWS_API BOOL SymInitialize(HANDLE process, const char* searchPath, BOOL loadAllModules);
WINDOWS_API BOOL SymFromAddr(HANDLE process, DWORD64 address, DWORD64* displacement, SYMBOL_INFO* symbol);
