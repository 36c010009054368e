#include <host/types.h>
#include <windows/text.h>

MSTR MSTR::FromUTF8(const std::string_view utf8) {
    return WindowsStandin::toUtf16(utf8);
}

std::string MSTR::ToUTF8() const {
    return WindowsStandin::toUtf8(text);
}

bool MSTR::EqualsNoCase(const std::u16string_view other) const {
    const auto lower = [](const MCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<MCHAR>(c - u'A' + u'a') : c; };
    return std::ranges::equal(text, other, {}, lower, lower);
}
