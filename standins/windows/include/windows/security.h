#pragma once

// The user's rights. This machine has no elevation prompt: the root user is an elevated administrator without a split
// token, anyone else a standard user.

#include <windows/api.h>
#include <windows/types.h>

#include <optional>

inline constexpr DWORD TOKEN_QUERY = 0x8;

enum TOKEN_INFORMATION_CLASS { TokenElevationType = 18, TokenElevation = 20 };
enum TOKEN_ELEVATION_TYPE : DWORD { TokenElevationTypeDefault = 1, TokenElevationTypeFull, TokenElevationTypeLimited };

struct TOKEN_ELEVATION {
    DWORD TokenIsElevated;
};

/// Only the current process has a token. It is closed with CloseHandle.
WINDOWS_API BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
WINDOWS_API BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* information, DWORD size,
                                     DWORD* writtenSize);

/// Whether the calling thread acts as a member of the built-in Administrators group.
WINDOWS_API BOOL IsUserAnAdmin();

namespace WindowsStandin {

struct UserRights {
    TOKEN_ELEVATION_TYPE elevationType;
    bool isElevatedAdministrator;
};

/// For tests: other rights than the process really has; empty for the real ones.
WINDOWS_API void pretendUserRights(std::optional<UserRights> rights);

} // namespace WindowsStandin
