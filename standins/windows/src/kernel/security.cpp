#include <windows/security.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/immortal.h"
#include "standins/windows/src/kernel/object.h"

#include <cstring>
#include <mutex>
#include <unistd.h>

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

BOOL IsUserAnAdmin() {
    return userRights().isElevatedAdministrator;
}
