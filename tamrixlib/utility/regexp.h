#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"

namespace Tamrix {

/// A copy of the text that a group matched, with its place in code units. A group that took no part in the match is
/// empty and lies at the end of the searched text.
class TAMRIXLIB_API RegExpGroup {
public:
    RegExpGroup(const std::int64_t first, const std::int64_t length, const String& text)
        : position(first), count(length), text(text) {}

    std::int64_t first() const { return position; }
    std::int64_t last() const { return position + count - 1; }
    std::int64_t length() const { return count; }
    const String& string() const { return text; }

    bool isEmpty() const { return count == 0; }
    explicit operator bool() const { return !isEmpty(); }
    bool operator!() const { return isEmpty(); }

private:
    std::int64_t position;
    std::int64_t count;
    String text;
};

/// The whole match followed by every capture group of the pattern; no groups at all when nothing matched.
class TAMRIXLIB_API RegExpMatch {
public:
    RegExpMatch() = default;
    explicit RegExpMatch(const ArrayView<const RegExpGroup> groups) : groups(groups) {}

    const RegExpGroup& operator[](const int index) const { return groups[index]; }
    int size() const { return groups.size(); }

    /// The text of the whole match, which must exist.
    const String& string() const { return groups.front().string(); }

    bool isEmpty() const { return groups.isEmpty(); }
    explicit operator bool() const { return !isEmpty(); }
    bool operator!() const { return isEmpty(); }

private:
    Stack<RegExpGroup> groups;
};

/// A case-sensitive ECMAScript regular expression over code units. Copies share the compiled form, and any number of
/// threads may match at once. Patterns and texts are read up to their first NUL.
class TAMRIXLIB_API RegExp {
public:
    /// Matches nothing.
    RegExp() = default;

    /// Throws std::regex_error for an invalid pattern.
    explicit RegExp(const String& pattern);

    /// Succeeds only when the whole text matches.
    RegExpMatch match(const String& text) const;

    /// The leftmost match.
    RegExpMatch search(const String& text) const;

    /// The replacement may hold $&, $1 to $99, $`, $' and $$.
    String replaceAll(const String& text, const String& replacement) const;

    /// Replaces every match by what the replacer makes of it. This one reads past NULs.
    String replaceAll(const String& text, const Function<String(const RegExpMatch&)>& replacer) const;

private:
    struct Internal;
    SharedPtr<const Internal> internal;
};

} // namespace Tamrix
