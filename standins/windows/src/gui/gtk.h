#pragma once

#include <dlfcn.h>

namespace WindowsStandin {

/// Calls a function of the GTK that wxWidgets has loaded. For so few calls its headers are not worth a dependency.
template <class Result = void, class... Arguments>
Result gtk(const char* name, const Arguments... arguments) {
    return reinterpret_cast<Result (*)(Arguments...)>(dlsym(RTLD_DEFAULT, name))(arguments...);
}

} // namespace WindowsStandin
