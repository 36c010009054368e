#include "tamrixlib/common/exception.h"

#include "tamrixlib/common/memoryreport.h"
#include "tamrixlib/containers/stringutils.h"

#include <windows/messagebox.h>

namespace Tamrix {

const char* Exception::what() const noexcept {
    return message.cStr();
}

BadAlloc::BadAlloc(const std::uint64_t size) {
    const String trace = getStackTrace();
    String report = u"Bad allocation Exception!\n"
                    "Tamrix ran out of RAM an was unable to allocate memory it needs for rendering. This can be caused "
                    "by rendering too big scene with not enough RAM, or an internal bug in Tamrix. Contact our support "
                    "for more info.\n\n"
                    "Debugging details:\n"
                    "Wanted to allocate: ";
    report << Str::getFormattedMemorySize(size) << u"\n\n" << getFormattedMemoryStatistics(u"application") << u"\n";
    if (!trace.isEmpty()) {
        report << u"Stack trace:\n" << trace;
    }
    message = report.toUtf8();
}

const char* BadAlloc::what() const noexcept {
    return message.isEmpty() ? "bad allocation" : message.cStr();
}

void showCriticalErrorMessage(const String& caption, const String& text) {
    MessageBoxW(nullptr, text.cStr(), caption.cStr(), MB_ICONERROR | MB_OK);
}

void Detail::throwException(const char* message) {
    throw Exception(message);
}

void Detail::throwStop(const char* file, const int line) {
    throw Exception(String(u"STOP@") << String::fromUtf8(file) << u'(' << line << u')');
}

} // namespace Tamrix
