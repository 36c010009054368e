#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/timer.h"

namespace Tamrix {

namespace Utils {

/// Whether this machine runs in developer mode: TAMRIX_DEVELOPER is set, and not to 0. Read once.
TAMRIXLIB_API bool isDevelopmentEnviro();

} // namespace Utils

namespace Detail {

/// Writes one time-stamped line to the debugger output, in developer mode only.
TAMRIXLIB_API void debugPrintImpl(const String& message);
TAMRIXLIB_API void debugPrintImpl(const std::wostringstream& message);

/// Debug-prints how long its scope took. The texts must outlive it.
class FunctionElapsedTime {
public:
    FunctionElapsedTime(const char* prefix, const char* name) : prefix(prefix), name(name) {}

    /// Times the function of that qualified name.
    explicit FunctionElapsedTime(const char* name) : FunctionElapsedTime("Function call: ", name) {}

    TAMRIXLIB_API ~FunctionElapsedTime();

private:
    Timer timer;
    const char* prefix;
    const char* name;
};

} // namespace Detail

/// Debug-prints the values with one blank between them.
template <typename TFirst, typename... TRest>
void debugPrint(const TFirst& first, const TRest&... rest) {
    if (Utils::isDevelopmentEnviro()) {
        String message = toStr(first);
        ((message << u' ' << rest), ...);
        Detail::debugPrintImpl(message);
    }
}

} // namespace Tamrix
