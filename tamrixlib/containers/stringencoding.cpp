#include "tamrixlib/containers/string.h"

#include <algorithm>

namespace Tamrix {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;
constexpr char32_t FIRST_HIGH_SURROGATE = 0xD800;
constexpr char32_t FIRST_LOW_SURROGATE = 0xDC00;
constexpr char32_t SURROGATE_MASK = 0x3FF;
constexpr int SURROGATE_BITS = 10;
constexpr char32_t FIRST_BEYOND_ASCII = 0x80;

bool isHighSurrogate(const char32_t unit) {
    return (unit & ~SURROGATE_MASK) == FIRST_HIGH_SURROGATE;
}

bool isLowSurrogate(const char32_t unit) {
    return (unit & ~SURROGATE_MASK) == FIRST_LOW_SURROGATE;
}

template <typename TChar>
char32_t takeUnit(std::basic_string_view<TChar>& text) {
    const auto unit = static_cast<std::make_unsigned_t<TChar>>(text.front());
    text.remove_prefix(1);
    return unit;
}

/// An unpaired surrogate comes back as it is.
char32_t takeCodePoint(std::u16string_view& text) {
    const char32_t first = takeUnit(text);
    if (!isHighSurrogate(first) || text.empty() || !isLowSurrogate(text.front())) {
        return first;
    }
    return FIRST_SUPPLEMENTARY + ((first & SURROGATE_MASK) << SURROGATE_BITS | (takeUnit(text) & SURROGATE_MASK));
}

/// An ill-formed sequence is taken as far as it could have begun a well-formed one, as the Unicode standard advises.
char32_t takeCodePoint(std::string_view& text) {
    const char32_t lead = takeUnit(text);
    if (lead < FIRST_BEYOND_ASCII) {
        return lead;
    }
    if (lead < 0xC2 || lead > 0xF4) {
        return REPLACEMENT_CHARACTER;
    }
    const int continuations = lead < 0xE0 ? 1 : (lead < 0xF0 ? 2 : 3);

    // The narrower ranges of the second byte rule out overlong forms, surrogates and values beyond Unicode.
    unsigned lowest = lead == 0xE0 ? 0xA0 : (lead == 0xF0 ? 0x90 : 0x80);
    unsigned highest = lead == 0xED ? 0x9F : (lead == 0xF4 ? 0x8F : 0xBF);
    char32_t codePoint = lead & (0x3F >> continuations);
    for (int i = 0; i < continuations; ++i, lowest = 0x80, highest = 0xBF) {
        const unsigned next = text.empty() ? 0 : static_cast<unsigned char>(text.front());
        if (next < lowest || next > highest) {
            return REPLACEMENT_CHARACTER;
        }
        codePoint = codePoint << 6 | (takeUnit(text) & 0x3F);
    }
    return codePoint;
}

void appendCodePoint(String& text, const char32_t codePoint) {
    if (codePoint < FIRST_SUPPLEMENTARY) {
        text += static_cast<char16_t>(codePoint);
    } else if (codePoint <= LAST_CODE_POINT) {
        text += static_cast<char16_t>(FIRST_HIGH_SURROGATE + ((codePoint - FIRST_SUPPLEMENTARY) >> SURROGATE_BITS));
        text += static_cast<char16_t>(FIRST_LOW_SURROGATE + (codePoint & SURROGATE_MASK));
    } else {
        text += static_cast<char16_t>(REPLACEMENT_CHARACTER);
    }
}

void appendCodePoint(Stack<char>& bytes, const char32_t codePoint) {
    constexpr char32_t LEAD_MARKS[] = {0x00, 0xC0, 0xE0, 0xF0};
    const int continuations =
        (codePoint >= FIRST_BEYOND_ASCII) + (codePoint >= 0x800) + (codePoint >= FIRST_SUPPLEMENTARY);
    bytes.push(static_cast<char>(LEAD_MARKS[continuations] | codePoint >> 6 * continuations));
    for (int i = continuations - 1; i >= 0; --i) {
        bytes.push(static_cast<char>(0x80 | (codePoint >> 6 * i & 0x3F)));
    }
}

/// An empty String with room for a text of that length, which then owns no block if there is no text.
String withRoomFor(const std::size_t length) {
    String text;
    if (length > 0) {
        text.reserve(static_cast<int>(std::min<std::size_t>(length, String::nPos)));
    }
    return text;
}

/// A buffer of the characters that `fill` pushes, followed by the NUL.
template <typename TChar, typename TFill>
String::CharBuffer<TChar> makeBuffer(const String& source, const TFill& fill) {
    Stack<TChar> characters;
    if (!source.isEmpty()) {
        characters.reserve(source.size() + 1);
        fill(characters);
        characters.push(0);
    }
    return String::CharBuffer<TChar>(std::move(characters));
}

} // namespace

String String::fromAscii(const char* text) {
    return text ? fromAscii(std::string_view(text)) : String();
}

String String::fromAscii(const std::string_view text) {
    String result = withRoomFor(text.size());
    for (const char byte : text) {
        result += byte;
    }
    return result;
}

String String::fromUtf8(const char* text) {
    return text ? fromUtf8(std::string_view(text)) : String();
}

String String::fromUtf8(const std::string_view text) {
    std::string_view rest = text.substr(0, text.find('\0'));
    String result = withRoomFor(rest.size());
    while (!rest.empty()) {
        appendCodePoint(result, takeCodePoint(rest));
    }
    return result;
}

String String::fromWide(std::wstring_view text) {
    String result = withRoomFor(text.size());
    while (!text.empty()) {
        appendCodePoint(result, takeUnit(text));
    }
    return result;
}

String::CharBuffer<char> String::toUtf8() const {
    return makeBuffer<char>(*this, [this](Stack<char>& bytes) {
        for (std::u16string_view rest = cStr(); !rest.empty();) {
            const char32_t codePoint = takeCodePoint(rest);
            const bool isUnpaired = isHighSurrogate(codePoint) || isLowSurrogate(codePoint);
            appendCodePoint(bytes, isUnpaired ? REPLACEMENT_CHARACTER : codePoint);
        }
    });
}

String::CharBuffer<char16_t> String::toUtf16() const {
    return makeBuffer<char16_t>(*this, [this](Stack<char16_t>& copy) { copy.pushAll(units); });
}

String::CharBuffer<char> String::toAscii(const char replacement) const {
    return makeBuffer<char>(*this, [&](Stack<char>& bytes) {
        for (const char16_t unit : units) {
            bytes.push(unit < FIRST_BEYOND_ASCII ? static_cast<char>(unit) : replacement);
        }
    });
}

std::wstring String::toWide() const {
    constexpr bool HOLDS_CODE_POINTS = sizeof(wchar_t) > sizeof(char16_t);
    std::wstring result;
    result.reserve(view().size());
    for (std::u16string_view rest = view(); !rest.empty();) {
        result += static_cast<wchar_t>(HOLDS_CODE_POINTS ? takeCodePoint(rest) : takeUnit(rest));
    }
    return result;
}

} // namespace Tamrix
