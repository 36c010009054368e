#pragma once

// Data that a module carries. In place of a resource script, the module defines constants of the two classes below
// at namespace scope; each belongs to the module in whose image it lies.

#include <windows/api.h>
#include <windows/types.h>

#include <span>

/// One resource. Type and name are texts, compared without regard to case, or numbers (`MAKEINTRESOURCE`).
/// Nothing is copied. Files are embedded by the build's `tamrix_add_resource`.
class WINDOWS_API ModuleResource {
public:
    ModuleResource(LPCWSTR type, LPCWSTR name, const void* data, DWORD size);
    ~ModuleResource();
    ModuleResource(const ModuleResource&) = delete;
    ModuleResource& operator=(const ModuleResource&) = delete;

    const LPCWSTR type;
    const LPCWSTR name;
    const void* const data;
    const DWORD size;
};

struct StringResource {
    UINT id;
    LPCWSTR text;
};

/// Texts for `LoadStringW`. A module may have several tables.
class WINDOWS_API StringTable {
public:
    explicit StringTable(std::span<const StringResource> rows);

private:
    ModuleResource resource;
};

using HRSRC = const ModuleResource*;

inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCE(2);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCE(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCE(6);
inline const LPCWSTR RT_RCDATA = MAKEINTRESOURCE(10);

/// Here and below, a null module is the executable.
WINDOWS_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
WINDOWS_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
WINDOWS_API LPVOID LockResource(HGLOBAL loaded);
WINDOWS_API DWORD SizeofResource(HMODULE module, HRSRC resource);

/// Answers the number of characters copied, cut to fit the buffer with its terminator; 0 for an unknown id.
WINDOWS_API int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);
