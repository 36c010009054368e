#pragma once

// The folders that every installation has. They lie on drive C: and are made when they are first asked for.

#include <windows/guid.h>

// The values are our own; no file stores them.
inline constexpr GUID FOLDERID_Desktop = {0xF01DE001, 0, 0, {}};
inline constexpr GUID FOLDERID_LocalAppData = {0xF01DE002, 0, 0, {}};
inline constexpr GUID FOLDERID_ProgramData = {0xF01DE003, 0, 0, {}};
inline constexpr GUID FOLDERID_ProgramFilesX64 = {0xF01DE004, 0, 0, {}};

/// The path has no final backslash and must be given to `CoTaskMemFree`. It is null for an unknown id.
WINDOWS_API HRESULT SHGetKnownFolderPath(const GUID& id, DWORD flags, HANDLE token, LPWSTR* path);
WINDOWS_API void CoTaskMemFree(void* block);
