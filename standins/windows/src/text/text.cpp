#include <windows/text.h>

#include <windows/characters.h>

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace WindowsStandin {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

bool isSurrogate(const char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
bool isHighSurrogate(const char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(const char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

char32_t takeCodePoint(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (isHighSurrogate(first) && !text.empty() && isLowSurrogate(text.front())) {
        const char32_t second = text.front();
        text.remove_prefix(1);
        return FIRST_SUPPLEMENTARY + ((first & 0x3FF) << 10 | (second & 0x3FF));
    }
    return isSurrogate(first) ? REPLACEMENT : first;
}

char32_t takeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) {
        return lead;
    }
    if (lead < 0xC0 || lead >= 0xF8) {
        return REPLACEMENT;
    }
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t result = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80) {
            return REPLACEMENT;
        }
        result = result << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, FIRST_SUPPLEMENTARY};
    const bool valid = result >= SMALLEST[following] && result <= LAST_CODE_POINT && !isSurrogate(result);
    return valid ? result : REPLACEMENT;
}

/// Null on a machine without that locale, where only ASCII letters have a case.
locale_t unicodeLocale() {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode;
}

char16_t foldUnit(const char16_t unit) {
    if (unit >= 0x80 && unicodeLocale()) {
        return static_cast<char16_t>(towlower_l(unit, unicodeLocale()));
    }
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

char16_t raiseUnit(const char16_t unit) {
    if (unit >= 0x80 && unicodeLocale()) {
        return static_cast<char16_t>(towupper_l(unit, unicodeLocale()));
    }
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

} // namespace

std::string toUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char32_t c = takeCodePoint(text);
        const int following = (c >= 0x80) + (c >= 0x800) + (c >= FIRST_SUPPLEMENTARY);
        constexpr unsigned LEAD_BITS[] = {0, 0xC0, 0xE0, 0xF0};
        result += static_cast<char>(LEAD_BITS[following] | c >> 6 * following);
        for (int i = following - 1; i >= 0; --i) {
            result += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
        }
    }
    return result;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string result;
    result.reserve(utf8.size());
    while (!utf8.empty()) {
        const char32_t c = takeCodePoint(utf8);
        if (c < FIRST_SUPPLEMENTARY) {
            result += static_cast<char16_t>(c);
        } else {
            result += static_cast<char16_t>(0xD800 | (c - FIRST_SUPPLEMENTARY) >> 10);
            result += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        }
    }
    return result;
}

std::u16string foldCase(const std::u16string_view text) {
    std::u16string result(text);
    std::ranges::transform(result, result.begin(), foldUnit);
    return result;
}

bool equalIgnoringCase(const std::u16string_view first, const std::u16string_view second) {
    return std::ranges::equal(first, second, {}, foldUnit, foldUnit);
}

} // namespace WindowsStandin

DWORD CharLowerBuffW(const LPWSTR text, const DWORD length) {
    std::transform(text, text + length, text, WindowsStandin::foldUnit);
    return length;
}

DWORD CharUpperBuffW(const LPWSTR text, const DWORD length) {
    std::transform(text, text + length, text, WindowsStandin::raiseUnit);
    return length;
}
