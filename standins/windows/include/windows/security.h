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

using PSID = void*;

struct SID_IDENTIFIER_AUTHORITY {
    BYTE Value[6];
};

inline constexpr SID_IDENTIFIER_AUTHORITY SECURITY_NT_AUTHORITY = {{0, 0, 0, 0, 0, 5}};
inline constexpr DWORD SECURITY_BUILTIN_DOMAIN_RID = 32;
inline constexpr DWORD DOMAIN_ALIAS_RID_ADMINS = 544;
inline constexpr DWORD DOMAIN_ALIAS_RID_USERS = 545;

/// An identifier of up to eight sub-authorities, freed with FreeSid.
WINDOWS_API BOOL AllocateAndInitializeSid(const SID_IDENTIFIER_AUTHORITY* authority, BYTE subAuthorityCount,
                                          DWORD subAuthority0, DWORD subAuthority1, DWORD subAuthority2,
                                          DWORD subAuthority3, DWORD subAuthority4, DWORD subAuthority5,
                                          DWORD subAuthority6, DWORD subAuthority7, PSID* sid);
/// Answers null.
WINDOWS_API void* FreeSid(PSID sid);

/// A null token stands for the calling thread's own. The groups known here are the built-in Administrators, of which
/// only an elevated administrator is a member, and the built-in Users, which hold everybody.
WINDOWS_API BOOL CheckTokenMembership(HANDLE token, PSID sid, BOOL* isMember);

namespace WindowsStandin {

/// The rights of the process's user, as its tokens report them.
struct UserRights {
    TOKEN_ELEVATION_TYPE elevationType;
    bool isElevatedAdministrator;
};

/// For tests: other rights than the process really has; empty for the real ones.
WINDOWS_API void pretendUserRights(std::optional<UserRights> rights);

} // namespace WindowsStandin
