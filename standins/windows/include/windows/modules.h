#pragma once

// The executable and the shared libraries of the process.
//
// A module's name is matched without regard to case, extension or a "lib" in front: "FumeFx.dlo" finds
// "FumeFX.so". The system's own libraries ("kernel32.dll", "WinInet.dll") are all this layer.

#include <windows/api.h>
#include <windows/types.h>

using FARPROC = void*;

inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 2;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 4;

/// A start-up initialiser that can refuse: a constant at namespace scope, whose function runs as its module loads.
/// False makes `LoadLibraryW` fail, or ends the process if the program itself needs the module.
class WINDOWS_API ModuleInitializer {
public:
    explicit ModuleInitializer(bool (*initialize)());
};

/// A name without a folder is looked for among the loaded modules, then beside the executable. The loader's reason
/// for a failure goes to the debugger output.
WINDOWS_API HMODULE LoadLibraryW(LPCWSTR name);
WINDOWS_API HMODULE LoadLibraryA(const char* name);
WINDOWS_API BOOL FreeLibrary(HMODULE module);

/// Finds an `extern "C"` export of the module itself. A decorated name ("?Create@@YAXXZ") finds the plain one.
WINDOWS_API FARPROC GetProcAddress(HMODULE module, const char* name);

/// A module that is already loaded; null names the executable.
WINDOWS_API HMODULE GetModuleHandleW(LPCWSTR name);
WINDOWS_API BOOL GetModuleHandleExW(DWORD flags, LPCWSTR nameOrAddress, HMODULE* module);

/// Answers the length of the native path; `size` when it had to be cut short; 0 on failure.
WINDOWS_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
