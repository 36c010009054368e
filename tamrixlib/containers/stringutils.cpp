#include "tamrixlib/containers/stringutils.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/utility/optional.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <windows/calendar.h>

namespace Tamrix {

namespace {

const std::locale& userLocale() {
    static const std::locale locale = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            // The user's settings name a locale that is not installed.
            return std::locale::classic();
        }
    }();
    return locale;
}

const std::numpunct<wchar_t>& userPunctuation() {
    return std::use_facet<std::numpunct<wchar_t>>(userLocale());
}

template <typename... TValues>
String writeInUserLocale(const TValues&... values) {
    std::wostringstream stream;
    stream.imbue(userLocale());
    (stream << ... << values);
    return String::fromWide(stream.view());
}

String twoDigits(const std::uint64_t number) {
    return String(number < 10 ? u"0" : u"") << number;
}

String quoteForExport(String text) {
    text.replaceAll(u"\\", u"\\\\");
    text.replaceAll(u"\"", u"\\\"");
    return text.quoted();
}

} // namespace

namespace Str {

String ellipsize(String text, const int maxLength, const EllipsisPosition position) {
    constexpr std::u16string_view ELLIPSIS = u"...";
    if (text.size() <= maxLength) {
        return text;
    }
    TAMRIX_CHECK(position == EllipsisPosition::MIDDLE || position == EllipsisPosition::END);
    const int kept = std::max(maxLength - static_cast<int>(ELLIPSIS.size()), 0);
    const int head = position == EllipsisPosition::END ? kept : kept / 2;
    return text.getSubstr(0, head) << ELLIPSIS << text.getSubstr(text.size() - (kept - head));
}

String escapeFilename(const String& text) {
    constexpr std::u16string_view FORBIDDEN = u"*\"/\\[]:;|=,\n";
    if (text == u"." || text == u"..") {
        return String(u'_', text.size());
    }
    String result = text;
    for (char16_t& unit : result) {
        if (FORBIDDEN.find(unit) != FORBIDDEN.npos) {
            unit = u'_';
        }
    }
    return result;
}

String getExportString(const String& text) {
    return text.findFirstOf(u" \t\"") == String::nPos ? text : quoteForExport(text);
}

String getExportStringArray(const ArrayView<const String> texts) {
    Stack<String> quoted;
    for (const String& text : texts) {
        quoted.push(quoteForExport(text));
    }
    return String::join(quoted, u", ");
}

void throwReadExportedStringException(const String& text) {
    throw Exception(text);
}

String getFormatted(const double x, const int digits) {
    // The stream alone would round a tie to the even digit.
    const double rounded = std::round(x * std::pow(10., digits)) * std::pow(10., -digits);
    return writeInUserLocale(std::fixed, std::setprecision(digits), rounded);
}

String getFormattedWithoutTrailingZeros(const double x, const int digits) {
    String text = getFormatted(x, digits);
    const char16_t point = Utils::decimalPointCharacter();
    if (text.contains(point)) {
        const int last = text.findLastNotOf(u'0');
        text.erase(text[last] == point ? last : last + 1);
    }
    return text;
}

String getFormatted(const std::uint64_t n) {
    constexpr std::uint64_t MILLION = 1'000'000;
    return n < 100 * MILLION ? writeInUserLocale(n) : writeInUserLocale(n / MILLION) + u" M";
}

String getFormattedMemorySize(const std::uint64_t bytes) {
    constexpr struct {
        std::uint64_t size;
        const char16_t* name;
    } UNITS[] = {{1 << 30, u" GB"}, {1 << 20, u" MB"}, {1 << 10, u" kB"}};

    for (const auto& unit : UNITS) {
        if (bytes >= unit.size) {
            return getFormattedWithoutTrailingZeros(double(bytes) / double(unit.size), 1) + unit.name;
        }
    }
    return toStr(bytes) + u" B";
}

String getIsoDate(const std::tm& date) {
    constexpr int FIRST_TM_YEAR = 1900;
    return toStr(date.tm_year + FIRST_TM_YEAR) << u'-' << twoDigits(date.tm_mon + 1) << u'-' << twoDigits(date.tm_mday);
}

String getTime(const std::int64_t milliseconds, const char separator, const int decimals) {
    constexpr std::uint64_t MILLISECONDS_PER_SECOND = 1000;
    constexpr std::uint64_t SECONDS_PER_MINUTE = 60;
    constexpr std::uint64_t SECONDS_PER_HOUR = 3600;
    const auto magnitude = milliseconds < 0 ? -std::uint64_t(milliseconds) : std::uint64_t(milliseconds);
    const std::uint64_t seconds = magnitude / MILLISECONDS_PER_SECOND;
    String text = milliseconds < 0 ? u"-" : u"";
    text << seconds / SECONDS_PER_HOUR << separator << twoDigits(seconds / SECONDS_PER_MINUTE % SECONDS_PER_MINUTE)
         << separator << twoDigits(seconds % SECONDS_PER_MINUTE);

    if (decimals > 0) {
        text += Utils::decimalPointCharacter();
        // The nudge keeps a fraction that a float holds slightly low from losing its last digit.
        float fraction = static_cast<float>(magnitude % MILLISECONDS_PER_SECOND) * 0.001f + 0.00001f;
        for (int i = 0; i < decimals; ++i) {
            float digit;
            fraction = std::modf(fraction * 10.f, &digit);
            text << static_cast<int>(digit);
        }
    }
    return text;
}

String getTimestamp(const Flags<TimestampFormat> format) {
    const std::tm now = Utils::convertToLocalCalendarTime(std::time(nullptr));
    Stack<String> parts;
    if (format.has(TimestampFormat::DATE)) {
        parts.push(getIsoDate(now));
    }
    if (format.has(TimestampFormat::TIME)) {
        parts.push(String::join({twoDigits(now.tm_hour), twoDigits(now.tm_min), twoDigits(now.tm_sec)}, u":"));
    }
    return String::join(parts, u" ");
}

String getRenderPassMessage(const int pass, const int total) {
    const std::int64_t number = std::int64_t(pass) + 1;
    if (total > 0) {
        return String(u"Pass ") << number << u'/' << total;
    }
    return pass == 0 ? String(u"Rendering initial pass") : String(u"Rendering pass ") << number;
}

String surroundWithCharacter(const String& text, const char c, const int width) {
    const int padding = std::max(width, text.size()) - text.size();
    const char16_t unit = String::widen(c);
    return String(unit, padding / 2) + text + String(unit, padding - padding / 2);
}

} // namespace Str

namespace Utils {

char16_t decimalPointCharacter() {
    return static_cast<char16_t>(userPunctuation().decimal_point());
}

char16_t thousandsSeparatorCharacter() {
    return static_cast<char16_t>(userPunctuation().thousands_sep());
}

String digitsGroupingString() {
    return String::fromAscii(userPunctuation().grouping());
}

std::tm convertToLocalCalendarTime(const std::int64_t time) {
    std::tm result = {};
    _localtime64_s(&result, &time);
    return result;
}

std::tm convertToUTCCalendarTime(const std::int64_t time) {
    std::tm result = {};
    _gmtime64_s(&result, &time);
    return result;
}

String wrapText(const String& text, const int width, const String& indent) {
    constexpr std::u16string_view WHITESPACE = u" \t\n\v\f\r";
    const std::u16string_view source = text.view();
    String result;
    Optional<std::int64_t> spaceInLine;
    for (std::size_t start = source.find_first_not_of(WHITESPACE); start != source.npos;) {
        const std::size_t end = source.find_first_of(WHITESPACE, start);
        const std::u16string_view word = source.substr(start, end - start);
        if (spaceInLine && *spaceInLine > std::ssize(word)) {
            result += u' ';
            *spaceInLine -= std::ssize(word) + 1;
        } else {
            if (spaceInLine) {
                result += u'\n';
            }
            result += indent;
            spaceInLine = width - std::ssize(word);
        }
        result.append(word);
        if (end != source.npos && source[end] == u'\n') {
            result += u'\n';
            spaceInLine.reset();
        }
        start = source.find_first_not_of(WHITESPACE, end);
    }
    return result;
}

} // namespace Utils

} // namespace Tamrix
