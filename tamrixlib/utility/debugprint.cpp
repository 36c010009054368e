#include "tamrixlib/utility/debugprint.h"

#include "tamrixlib/containers/stringutils.h"

#include <cstdlib>
#include <sstream>
#include <windows/debug.h>

namespace Tamrix {

bool Utils::isDevelopmentEnviro() {
    static const bool isOn = [] {
        const String setting = std::getenv("TAMRIX_DEVELOPER");
        return !setting.isEmpty() && setting != u"0";
    }();
    return isOn;
}

namespace Detail {

void debugPrintImpl(const String& message) {
    if (!Utils::isDevelopmentEnviro()) {
        return;
    }
    const std::tm now = Utils::convertToLocalCalendarTime(std::time(nullptr));
    const String prefix = String(u"#TAMRIX (") << now.tm_hour << u':' << now.tm_min << u':' << now.tm_sec << u")  ";
    String body = message;
    body.replaceAll(u"\n", u"\n" + String(u' ', prefix.size()));
    OutputDebugStringW((prefix + body + u'\n').cStr());
}

void debugPrintImpl(const std::wostringstream& message) {
    if (Utils::isDevelopmentEnviro()) {
        debugPrintImpl(String::fromWide(message.view()));
    }
}

FunctionElapsedTime::~FunctionElapsedTime() {
    try {
        if (Utils::isDevelopmentEnviro()) {
            debugPrint(u">>> ", prefix, name, u"took", Str::getFormatted(timer.getElapsed()), u"ms.");
        }
    } catch (const std::bad_alloc&) {
        // The scope may be ending because memory ran out, and a lost line is better than a lost scene.
    }
}

} // namespace Detail

} // namespace Tamrix
