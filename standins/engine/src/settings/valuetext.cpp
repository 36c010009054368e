#include "standins/engine/src/settings/valuetext.h"

#include <charconv>

namespace Tamrix::Engine {
namespace {

constexpr char16_t QUOTE = u'"';
constexpr char16_t ESCAPE = u'\\';

/// The units that are written behind a backslash, and the letters that stand for them there.
constexpr std::u16string_view ESCAPED_UNITS = u"\"\\\n\r";
constexpr std::u16string_view ESCAPE_LETTERS = u"\"\\nr";

String toWord(const float number) {
    char digits[32];
    return String::fromAscii(std::string_view(digits, std::to_chars(digits, std::end(digits), number).ptr));
}

String toWord(const bool flag) {
    return flag ? u"true" : u"false";
}

String toWord(const String& text) {
    String word(QUOTE, 1);
    for (const char16_t unit : text) {
        const std::size_t escaped = ESCAPED_UNITS.find(unit);
        if (escaped == ESCAPED_UNITS.npos) {
            word.append(unit);
        } else {
            word.append(ESCAPE).append(ESCAPE_LETTERS[escaped]);
        }
    }
    return word + QUOTE;
}

template <typename T>
String toWords(const Stack<T>& items) {
    Stack<String> words;
    for (const T& item : items) {
        words.push(toWord(item));
    }
    return String::join(words, u" ");
}

bool isBlank(const char16_t unit) {
    return unit == u' ' || unit == u'\t';
}

/// Empty when a quotation mark is not closed.
Optional<Stack<String>> splitWords(const String& text) {
    Stack<String> words;
    for (int i = 0; i < text.size(); ++i) {
        if (isBlank(text[i])) {
            continue;
        }
        const bool quoted = text[i] == QUOTE;
        String& word = words.emplace();
        for (i += quoted; i < text.size() && (quoted ? text[i] != QUOTE : !isBlank(text[i])); ++i) {
            const std::size_t escaped =
                quoted && text[i] == ESCAPE ? ESCAPE_LETTERS.find(text[i + 1]) : ESCAPE_LETTERS.npos;
            if (escaped == ESCAPE_LETTERS.npos) {
                word.append(text[i]);
            } else {
                word.append(ESCAPED_UNITS[escaped]);
                ++i;
            }
        }
        if (quoted && i == text.size()) {
            return {};
        }
    }
    return words;
}

template <typename TNumber>
Optional<TNumber> fromWord(const String& word) {
    const std::string digits = word.toStdString();
    const char* end = digits.data() + digits.size();
    TNumber number = 0;
    const std::from_chars_result result = std::from_chars(digits.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) {
        return {};
    }
    return number;
}

template <>
Optional<bool> fromWord(const String& word) {
    for (const bool flag : {false, true}) {
        if (word.equalsIgnoringCase(toWord(flag)) || word == toStr(flag)) {
            return flag;
        }
    }
    return {};
}

template <typename T>
Optional<Stack<T>> fromWords(const Stack<String>& words) {
    Stack<T> items;
    for (const String& word : words) {
        const Optional<T> item = fromWord<T>(word);
        if (!item) {
            return {};
        }
        items.push(*item);
    }
    return items;
}

template <typename T>
Optional<Property> readSingle(const Stack<String>& words) {
    const Optional<T> item = words.size() == 1 ? fromWord<T>(words[0]) : std::nullopt;
    return item ? Optional<Property>(*item) : std::nullopt;
}

Optional<Property> readColor(const Stack<String>& words) {
    const Optional<Stack<float>> channels = words.size() == 3 ? fromWords<float>(words) : std::nullopt;
    return channels ? Optional<Property>(Rgb((*channels)[0], (*channels)[1], (*channels)[2])) : std::nullopt;
}

Optional<Property> readFlags(const Stack<String>& words) {
    const Optional<Stack<bool>> flags = fromWords<bool>(words);
    return flags ? Optional<Property>(*flags) : std::nullopt;
}

} // namespace

String writeValue(const Property& value) {
    switch (value.getType()) {
    case PropertyType::INT:
        return toStr(value.asInt());
    case PropertyType::FLOAT:
        return toWord(value.asFloat());
    case PropertyType::BOOL:
        return toWord(value.asBool());
    case PropertyType::VEC3:
        return toWords(Stack<float>{value.asRgb().r, value.asRgb().g, value.asRgb().b});
    case PropertyType::STRING:
        return toWord(value.asString());
    case PropertyType::BOOL_ARRAY:
        return toWords(value.asBoolArray());
    case PropertyType::STRING_ARRAY:
        return toWords(value.asStringArray());
    }
    TAMRIX_STOP();
}

Optional<Property> readValue(const String& text, const PropertyType type) {
    const Optional<Stack<String>> words = splitWords(text);
    if (!words) {
        return {};
    }
    switch (type) {
    case PropertyType::INT:
        return readSingle<int>(*words);
    case PropertyType::FLOAT:
        return readSingle<float>(*words);
    case PropertyType::BOOL:
        return readSingle<bool>(*words);
    case PropertyType::VEC3:
        return readColor(*words);
    case PropertyType::STRING:
        return words->size() == 1 ? Optional<Property>(words->front()) : std::nullopt;
    case PropertyType::BOOL_ARRAY:
        return readFlags(*words);
    case PropertyType::STRING_ARRAY:
        return Property(*words);
    }
    TAMRIX_STOP();
}

} // namespace Tamrix::Engine
