#include <windows/security.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/immortal.h"
#include "standins/windows/src/kernel/object.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <vector>

using namespace WindowsStandin;

namespace {

struct Pretence {
    std::mutex mutex;
    std::optional<UserRights> rights;
};

UserRights userRights() {
    const std::lock_guard lock(immortal<Pretence>().mutex);
    return immortal<Pretence>().rights.value_or(UserRights{TokenElevationTypeDefault, geteuid() == 0});
}

struct Token final : KernelObject {
    const UserRights rights = userRights();
};

struct Sid {
    SID_IDENTIFIER_AUTHORITY authority;
    std::vector<DWORD> subAuthorities;

    bool isBuiltinGroup(const DWORD group) const {
        return std::ranges::equal(authority.Value, SECURITY_NT_AUTHORITY.Value) &&
               subAuthorities == std::vector<DWORD>{SECURITY_BUILTIN_DOMAIN_RID, group};
    }
};

} // namespace

void WindowsStandin::pretendUserRights(const std::optional<UserRights> rights) {
    const std::lock_guard lock(immortal<Pretence>().mutex);
    immortal<Pretence>().rights = rights;
}

BOOL OpenProcessToken(const HANDLE process, DWORD, HANDLE* token) {
    if (process != GetCurrentProcess()) {
        return fail(ERROR_ACCESS_DENIED);
    }
    *token = openHandle(std::make_shared<Token>());
    return TRUE;
}

BOOL GetTokenInformation(const HANDLE handle, const TOKEN_INFORMATION_CLASS kind, void* information, const DWORD size,
                         DWORD* writtenSize) {
    const std::shared_ptr<Token> token = findObject<Token>(handle);
    if (!token) {
        return FALSE;
    }
    const UserRights& rights = token->rights;
    const DWORD value = kind == TokenElevation ? DWORD{rights.isElevatedAdministrator} : DWORD{rights.elevationType};
    *writtenSize = sizeof(value);
    if (size < sizeof(value)) {
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(information, &value, sizeof(value));
    return TRUE;
}

BOOL AllocateAndInitializeSid(const SID_IDENTIFIER_AUTHORITY* authority, const BYTE subAuthorityCount,
                              const DWORD subAuthority0, const DWORD subAuthority1, const DWORD subAuthority2,
                              const DWORD subAuthority3, const DWORD subAuthority4, const DWORD subAuthority5,
                              const DWORD subAuthority6, const DWORD subAuthority7, PSID* sid) {
    constexpr BYTE MOST_SUB_AUTHORITIES = 8;
    if (!authority || !sid || subAuthorityCount > MOST_SUB_AUTHORITIES) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    const std::array all = {subAuthority0, subAuthority1, subAuthority2, subAuthority3,
                            subAuthority4, subAuthority5, subAuthority6, subAuthority7};
    *sid = new Sid{*authority, {all.begin(), all.begin() + subAuthorityCount}};
    return TRUE;
}

void* FreeSid(const PSID sid) {
    delete static_cast<Sid*>(sid);
    return nullptr;
}

BOOL CheckTokenMembership(const HANDLE token, const PSID sid, BOOL* isMember) {
    const std::shared_ptr<Token> explicitToken = token ? findObject<Token>(token) : nullptr;
    if ((token && !explicitToken) || !sid || !isMember) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    const UserRights rights = explicitToken ? explicitToken->rights : userRights();
    const Sid& group = *static_cast<const Sid*>(sid);
    *isMember = group.isBuiltinGroup(DOMAIN_ALIAS_RID_USERS) ||
                (group.isBuiltinGroup(DOMAIN_ALIAS_RID_ADMINS) && rights.isElevatedAdministrator);
    return TRUE;
}
