#pragma once

// Other processes, and pipes for their output. No shell ever sees a command line.

#include <windows/api.h>
#include <windows/handles.h>
#include <windows/types.h>

inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD PROCESS_ALL_ACCESS = 0x1FFFFF;
inline constexpr DWORD HANDLE_FLAG_INHERIT = 1;

inline constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;
inline constexpr DWORD CREATE_NO_WINDOW = 0x08000000;

inline constexpr DWORD STARTF_USESHOWWINDOW = 0x1;
inline constexpr DWORD STARTF_USESTDHANDLES = 0x100;

inline constexpr DWORD SEE_MASK_NOCLOSEPROCESS = 0x40;
inline constexpr DWORD SEE_MASK_NO_CONSOLE = 0x8000;

struct STARTUPINFOW {
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
    /// With `STARTF_USESTDHANDLES`: inheritable pipe ends, or null for nothing.
    HANDLE hStdInput = nullptr;
    HANDLE hStdOutput = nullptr;
    HANDLE hStdError = nullptr;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
};

struct SHELLEXECUTEINFOW {
    DWORD fMask = 0;
    LPCWSTR lpVerb = nullptr;
    LPCWSTR lpFile = nullptr;
    LPCWSTR lpParameters = nullptr;
    LPCWSTR lpDirectory = nullptr;
    int nShow = 0;
    HANDLE hProcess = nullptr;
};

/// Splits the command line by the C run-time's rules; its first word is the program. `application` and `environment`
/// must be null.
WINDOWS_API BOOL CreateProcessW(LPCWSTR application, LPCWSTR commandLine, SECURITY_ATTRIBUTES* processSecurity,
                                SECURITY_ATTRIBUTES* threadSecurity, BOOL inheritHandles, DWORD flags,
                                LPVOID environment, LPCWSTR directory, const STARTUPINFOW* startup,
                                PROCESS_INFORMATION* information);

/// Starts a program. The verb is recorded; "runas" gives it no more rights than the caller has.
WINDOWS_API BOOL ShellExecuteExW(SHELLEXECUTEINFOW* request);

WINDOWS_API HANDLE OpenProcess(DWORD access, BOOL inheritable, DWORD processId);

/// `STILL_ACTIVE` while it runs. Only a child's real code is known here, and only its low eight bits.
WINDOWS_API BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

/// Returns once the process is gone. The exit code shows through this handle only.
WINDOWS_API BOOL TerminateProcess(HANDLE process, UINT exitCode);

[[noreturn]] WINDOWS_API void ExitProcess(UINT exitCode);

WINDOWS_API BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, SECURITY_ATTRIBUTES* security, DWORD suggestedSize);

/// For pipe ends.
WINDOWS_API BOOL SetHandleInformation(HANDLE handle, DWORD mask, DWORD flags);

/// For pipes. Waits for at least one byte; fails with `ERROR_BROKEN_PIPE` when no writer is left.
WINDOWS_API BOOL ReadFile(HANDLE pipe, LPVOID buffer, DWORD size, DWORD* count, void* overlapped);
