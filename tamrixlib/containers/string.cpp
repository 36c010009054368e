#include "tamrixlib/containers/string.h"

#include <windows/characters.h>

#include <algorithm>

namespace Tamrix {

namespace {

using Text = std::u16string_view;

constexpr Text WHITE_SPACE = u"\n\t\v\f\r ";
constexpr Text NOT_IN_FILENAMES = u"\t\n\r/\\?%*:|\"<>";

int toIndex(const std::size_t position) {
    return position == Text::npos ? String::nPos : static_cast<int>(position);
}

std::size_t notNegative(const int index) {
    return static_cast<std::size_t>(std::max(index, 0));
}

Text upToNul(const String& text) {
    return text.cStr();
}

// Not towlower and towupper: their answers change with the process's locale, and the order of maps would follow.
char16_t toLower(char16_t unit) {
    CharLowerBuffW(&unit, 1);
    return unit;
}

char16_t toUpper(char16_t unit) {
    CharUpperBuffW(&unit, 1);
    return unit;
}

bool isLetterOrDigit(const char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

} // namespace

String::String(const char16_t* text) : String(text ? Text(text) : Text()) {}

// A new String cannot hold the text that it is made from, so this skips what append must check.
String::String(const Text text) {
    if (!text.empty()) {
        units.ensureCapacity(static_cast<std::int64_t>(text.size()) + 1);
        units.pushAll(text);
        units[size()] = 0;
    }
}

String::String(const char16_t unit, const int count) {
    if (count > 0) {
        reserve(count);
        units.resize(count, unit);
        afterUpdate();
    }
}

String& String::operator=(const String& other) {
    if (this != &other) {
        if (!other.isEmpty()) {
            reserve(other.size());
        }
        units.truncate(0);
        append(other.view());
    }
    return *this;
}

void String::afterUpdate() {
    if (!isEmpty()) {
        reserve(size());
        units[size()] = 0;
    }
}

String& String::appendGrowing(Text text) {
    if (text.empty()) {
        return *this;
    }
    const std::less<const char16_t*> isBefore;
    const bool isOwnText = !isBefore(text.data(), begin()) && isBefore(text.data(), end());
    const std::ptrdiff_t start = isOwnText ? text.data() - begin() : 0;
    units.ensureCapacity(std::int64_t(size()) + static_cast<std::int64_t>(text.size()) + 1);
    if (isOwnText) {
        text = view().substr(static_cast<std::size_t>(start), text.size());
    }
    appendFitting(text);
    return *this;
}

int String::find(const String& what, const int from, const int end) const {
    if (what.isEmpty()) {
        return from;
    }
    if (end <= 0) {
        return nPos;
    }
    const Text reach = view().substr(0, notNegative(end) - 1 + what.view().size());
    return toIndex(reach.find(what.view(), notNegative(from)));
}

int String::findFirstOf(const String& set, const int from) const {
    return toIndex(view().find_first_of(upToNul(set), notNegative(from)));
}

int String::findFirstOf(const char16_t unit, const int from) const {
    return toIndex(view().find_first_of(unit, notNegative(from)));
}

int String::findFirstNotOf(const String& set, const int from) const {
    return toIndex(view().find_first_not_of(upToNul(set), notNegative(from)));
}

int String::findFirstNotOf(const char16_t unit, const int from) const {
    return toIndex(view().find_first_not_of(unit, notNegative(from)));
}

int String::findLastOf(const String& set, const int from) const {
    return from < 0 ? nPos : toIndex(view().find_last_of(upToNul(set), notNegative(from)));
}

int String::findLastOf(const char16_t unit, const int from) const {
    return from < 0 ? nPos : toIndex(view().find_last_of(unit, notNegative(from)));
}

int String::findLastNotOf(const String& set, const int from) const {
    return from < 0 ? nPos : toIndex(view().find_last_not_of(upToNul(set), notNegative(from)));
}

int String::findLastNotOf(const char16_t unit, const int from) const {
    return from < 0 ? nPos : toIndex(view().find_last_not_of(unit, notNegative(from)));
}

bool String::equalsIgnoringCase(const String& other) const {
    return std::ranges::equal(*this, other, {}, toLower, toLower);
}

void String::insert(const int position, const String& text) {
    const int place = std::clamp(position, 0, size());
    const int oldSize = size();
    append(text.view());
    std::rotate(begin() + place, begin() + oldSize, end());
}

void String::erase(const int start, const int count) {
    const int first = std::clamp(start, 0, size());
    units.erase(first, std::min(count, size() - first));
    afterUpdate();
}

int String::replaceAll(const String& what, const String& with) {
    if (what.isEmpty()) {
        return 0;
    }
    String result;
    Text rest = view();
    int replacements = 0;
    for (std::size_t found; (found = rest.find(what.view())) != Text::npos; ++replacements) {
        result.append(rest.substr(0, found)).append(with.view());
        rest.remove_prefix(found + what.view().size());
    }
    if (replacements > 0) {
        *this = std::move(result.append(rest));
    }
    return replacements;
}

void String::reverse() {
    std::ranges::reverse(units);
}

void String::toLowerCase() {
    std::ranges::transform(units, begin(), toLower);
}

void String::toUpperCase() {
    std::ranges::transform(units, begin(), toUpper);
}

void String::toFilename() {
    units.removeIf([](const char16_t unit) { return NOT_IN_FILENAMES.find(unit) != Text::npos; });
    afterUpdate();
}

void String::toIdentifier() {
    std::ranges::replace_if(
        units, [](const char16_t unit) { return !isLetterOrDigit(unit); }, u'_');
    if (isEmpty()) {
        *this = u"BLANK";
    }
}

void String::trim() {
    erase(0, toIndex(view().find_first_not_of(WHITE_SPACE)));
    if (!isEmpty()) {
        erase(toIndex(view().find_last_not_of(WHITE_SPACE)) + 1);
    }
}

String String::toLowerCaseCopy() const {
    String copy = *this;
    copy.toLowerCase();
    return copy;
}

String String::toUpperCaseCopy() const {
    String copy = *this;
    copy.toUpperCase();
    return copy;
}

String String::trimmed() const {
    String copy = *this;
    copy.trim();
    return copy;
}

String String::getSubstr(const int start, const int count) const {
    return String(view().substr(notNegative(std::min(start, size())), notNegative(count)));
}

String String::quoted() const {
    return u"\"" + *this + u'"';
}

Stack<String> String::explode(const String& separator, const ExplodeMode mode) const {
    Stack<String> parts;
    for (int start = 0;;) {
        const int found = separator.isEmpty() ? nPos : find(separator, start);
        String part = getSubstr(start, found - start);
        if (mode == ExplodeMode::KEEP_EMPTY || !part.isEmpty()) {
            parts.push(std::move(part));
        }
        if (found == nPos) {
            return parts;
        }
        start = found + separator.size();
    }
}

String String::join(const ArrayView<const String> parts, const String& separator) {
    String result;
    for (const String& part : parts) {
        if (&part != parts.begin()) {
            result += separator;
        }
        result += part;
    }
    return result;
}

} // namespace Tamrix
