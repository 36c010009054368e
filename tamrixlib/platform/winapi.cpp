#include "tamrixlib/platform/winapi.h"

#include "tamrixlib/containers/array.h"
#include "tamrixlib/platform/ownedhandle.h"

#include <windows/controls.h>
#include <windows/display.h>
#include <windows/environment.h>
#include <windows/errors.h>
#include <windows/handles.h>
#include <windows/input.h>
#include <windows/knownfolders.h>
#include <windows/menus.h>
#include <windows/messages.h>
#include <windows/modules.h>
#include <windows/resources.h>
#include <windows/security.h>

namespace Tamrix::WinApi {

namespace {

/// Empty when the process's token cannot be opened or asked.
template <typename TInformation>
Optional<TInformation> queryProcessToken(const TOKEN_INFORMATION_CLASS kind) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    const Detail::OwnedHandle owned = Detail::OwnedHandle::adopt(token);
    TInformation information{};
    DWORD size = 0;
    const bool succeeded = GetTokenInformation(token, kind, &information, sizeof(information), &size);
    return succeeded ? Optional<TInformation>(information) : std::nullopt;
}

TOKEN_ELEVATION_TYPE elevationType() {
    return queryProcessToken<TOKEN_ELEVATION_TYPE>(TokenElevationType).valueOr(TokenElevationTypeDefault);
}

} // namespace

String getErrorMessage(const DWORD code) {
    constexpr DWORD FIRST_INTERNET_ERROR = 12000;
    constexpr DWORD LAST_INTERNET_ERROR = 12175;
    constexpr DWORD USER_DEFAULT_LANGUAGE = 0x0400;

    const bool isInternetError = code >= FIRST_INTERNET_ERROR && code <= LAST_INTERNET_ERROR;
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                        (isInternetError ? FORMAT_MESSAGE_FROM_HMODULE : 0);
    const HMODULE source = isInternetError ? GetModuleHandleW(u"WinInet.dll") : nullptr;
    LPWSTR text = nullptr;
    if (FormatMessageW(flags, source, code, USER_DEFAULT_LANGUAGE, reinterpret_cast<LPWSTR>(&text), 0, nullptr) == 0) {
        return "Error code " + toStr(code);
    }
    const String message = text;
    LocalFree(text);
    return message.trimmed();
}

String getLastErrorMessage() {
    return getErrorMessage(GetLastError());
}

Optional<String> getEnvironmentVariable(const String& name) {
    const DWORD size = GetEnvironmentVariableW(name.cStr(), nullptr, 0);
    if (size == 0) {
        return {};
    }
    Array<char16_t> buffer(static_cast<int>(size));
    GetEnvironmentVariableW(name.cStr(), buffer.data(), size);
    return String(buffer.data());
}

Optional<Io::Path> getKnownFolder(const GUID& id) {
    LPWSTR text = nullptr;
    SHGetKnownFolderPath(id, 0, nullptr, &text);
    if (!text) {
        return {};
    }
    const String folder = text;
    CoTaskMemFree(text);
    return Io::Path(folder + u'/');
}

// Expanded inline, it would answer for its caller's caller.
[[gnu::noinline]] HINSTANCE getMyModuleHandle() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(__builtin_return_address(0)), &module);
    return module;
}

Optional<ArrayView<const std::uint8_t>> getFileResourceData(const HINSTANCE module, const String& name) {
    const HRSRC resource = FindResourceW(module, name.cStr(), u"FILE");
    if (!resource) {
        return {};
    }
    const void* bytes = LockResource(LoadResource(module, resource));
    return ArrayView(static_cast<const std::uint8_t*>(bytes), SizeofResource(module, resource));
}

Optional<String> getStringResource(const HINSTANCE module, const int id) {
    char16_t buffer[2048];
    if (LoadStringW(module, id, buffer, std::size(buffer)) <= 0) {
        return {};
    }
    return String(buffer);
}

String guidToString(const GUID& guid) {
    RPC_CSTR text = nullptr;
    if (UuidToStringA(&guid, &text) != RPC_S_OK) {
        return {};
    }
    String result = String::fromAscii(reinterpret_cast<const char*>(text));
    RpcStringFreeA(&text);
    return result;
}

Optional<GUID> stringToGuid(const String& text) {
    GUID guid;
    if (UuidFromStringA(reinterpret_cast<const unsigned char*>(text.toAscii('_').cStr()), &guid) != RPC_S_OK) {
        return {};
    }
    return guid;
}

bool canUacElevate() {
    return elevationType() != TokenElevationTypeDefault;
}

bool isUacElevated() {
    const Optional<TOKEN_ELEVATION> elevation = queryProcessToken<TOKEN_ELEVATION>(TokenElevation);
    return elevation && elevation->TokenIsElevated && elevationType() == TokenElevationTypeFull;
}

bool hasAdminPrivileges() {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                  0, &administrators)) {
        return false;
    }
    BOOL isMember = FALSE;
    const bool answered = CheckTokenMembership(nullptr, administrators, &isMember);
    FreeSid(administrators);
    return answered && isMember;
}

bool getCheckBoxValue(const HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

bool setWindowTitle(const HWND window, const String title) {
    return SetWindowTextW(window, title.cStr());
}

void enumChildWindows(const HWND parent, const Function<void(HWND)>& visit) {
    const auto callback = [](const HWND child, const LPARAM function) -> BOOL {
        (*reinterpret_cast<const Function<void(HWND)>*>(function))(child);
        return TRUE;
    };
    EnumChildWindows(parent, callback, reinterpret_cast<LPARAM>(&visit));
}

Optional<int> popupMenuAtCursor(const ArrayView<const String> labels, const WindowHandle owner) {
    constexpr int FIRST_COMMAND = 100;
    const HMENU menu = CreatePopupMenu();
    for (int i = 0; i < labels.size(); ++i) {
        AppendMenuW(menu, MF_STRING, FIRST_COMMAND + i, labels[i].cStr());
    }
    POINT cursor = {};
    GetCursorPos(&cursor);
    const int command =
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, cursor.x, cursor.y, 0, owner, nullptr);
    DestroyMenu(menu);
    return command == 0 ? Optional<int>() : command - FIRST_COMMAND;
}

} // namespace Tamrix::WinApi
