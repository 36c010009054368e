#include "tamrixlib/containers/string.h"

#include <charconv>
#include <locale>
#include <sstream>

namespace Tamrix {

namespace {

template <typename... TArgs>
String formatNumber(const TArgs... args) {
    char buffer[32];
    const char* end = std::to_chars(std::begin(buffer), std::end(buffer), args...).ptr;
    return String::fromAscii(std::string_view(buffer, end));
}

} // namespace

std::ostream& operator<<(std::ostream& stream, const String& text) {
    return stream << text.toUtf8().cStr();
}

std::wostream& operator<<(std::wostream& stream, const String& text) {
    return stream << text.toWide().c_str();
}

std::istream& operator>>(std::istream& stream, String& text) {
    std::string word;
    stream >> word;
    text = String::fromAscii(word.c_str());
    return stream;
}

std::wistream& operator>>(std::wistream& stream, String& text) {
    std::wstring word;
    stream >> word;
    text = String::fromWide(word);
    return stream;
}

namespace Detail {

String signedToStr(const std::int64_t value) {
    return formatNumber(value);
}

String unsignedToStr(const std::uint64_t value, const int base) {
    return formatNumber(value, base);
}

String realToStr(const double value) {
    constexpr int SIGNIFICANT_DIGITS = 6;
    return formatNumber(value, std::chars_format::general, SIGNIFICANT_DIGITS);
}

String addressToStr(const void* address) {
    constexpr int DIGIT_COUNT = 16;
    const String digits = toHexStr(reinterpret_cast<std::uintptr_t>(address), false).toUpperCaseCopy();
    return String(u'0', DIGIT_COUNT - digits.size()) + digits;
}

String writeThroughStream(const void* value, void (*write)(std::wostream&, const void*)) {
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    write(stream, value);
    return String::fromWide(stream.view());
}

bool readThroughStream(const String& text, void* value, void (*read)(std::wistream&, void*)) {
    std::wistringstream stream(text.toWide());
    stream.imbue(std::locale::classic());
    read(stream, value);
    return !stream.fail();
}

template <typename T>
bool readNumber(const String& text, T& value) {
    return readThroughStream(text, &value, [](std::wistream& stream, void* read) { stream >> *static_cast<T*>(read); });
}

template bool readNumber(const String&, bool&);
template bool readNumber(const String&, short&);
template bool readNumber(const String&, unsigned short&);
template bool readNumber(const String&, int&);
template bool readNumber(const String&, unsigned&);
template bool readNumber(const String&, long&);
template bool readNumber(const String&, unsigned long&);
template bool readNumber(const String&, long long&);
template bool readNumber(const String&, unsigned long long&);
template bool readNumber(const String&, float&);
template bool readNumber(const String&, double&);

} // namespace Detail

} // namespace Tamrix
