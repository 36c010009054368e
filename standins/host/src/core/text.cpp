#include "standins/host/src/core/lettercase.h"

#include <host/types.h>
#include <windows/text.h>

MSTR MSTR::FromUTF8(const std::string_view utf8) {
    return WindowsStandin::toUtf16(utf8);
}

std::string MSTR::ToUTF8() const {
    return WindowsStandin::toUtf8(text);
}

bool MSTR::EqualsNoCase(const std::u16string_view other) const {
    return std::ranges::equal(text, other, {}, HostStandin::lowerLetter<MCHAR>, HostStandin::lowerLetter<MCHAR>);
}
