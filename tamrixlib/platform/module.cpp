#include "tamrixlib/platform/module.h"

#include <windows/debug.h>
#include <windows/modules.h>

namespace Tamrix {

namespace {

/// Empty when the name does not fit, for a part of it would name another file.
Io::Path filePathOf(const HMODULE module) {
    constexpr DWORD CAPACITY = 4096;
    char16_t name[CAPACITY];
    const DWORD length = GetModuleFileNameW(module, name, CAPACITY);
    return length > 0 && length < CAPACITY ? Io::Path(String(name)) : Io::Path();
}

} // namespace

Io::Path Utils::getExecutableFilePath() {
    return filePathOf(nullptr);
}

Io::Path Utils::getModuleFilePath(const void* const address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address), &module)) {
        return {};
    }
    const Io::Path path = filePathOf(module);
    FreeLibrary(module);
    return path;
}

bool Utils::isDebuggerAttached() {
    return IsDebuggerPresent();
}

} // namespace Tamrix
