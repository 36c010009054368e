#pragma once

#include <host/types.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace HostStandin {

/// How much of the name comes before the digits at its end.
inline std::size_t stemLength(const std::u16string_view name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9') {
        --end;
    }
    return end;
}

/// Without the digits at its end.
inline std::u16string stemOf(const MSTR& name) {
    return name.str().substr(0, stemLength(name.str()));
}

/// A number as a numbered name ends, "001" for 1: at least three characters, the sign among them. Kept in place, so
/// that a name can be tried without being made.
class NumberText {
public:
    explicit NumberText(const int number) {
        constexpr std::ptrdiff_t FEWEST = 3;
        char digits[sizeof("2147483648")];
        const char* end = std::to_chars(std::begin(digits), std::end(digits), std::abs(std::int64_t(number))).ptr;
        const std::ptrdiff_t count = end - digits;
        char16_t* out = letters;
        if (number < 0) {
            *out++ = u'-';
        }
        out = std::fill_n(out, std::max<std::ptrdiff_t>(FEWEST - count - (number < 0), 0), u'0');
        length = std::size_t(std::copy(static_cast<const char*>(digits), end, out) - letters);
    }

    std::u16string_view text() const { return {letters, length}; }

private:
    char16_t letters[sizeof("-2147483648")] = {};
    std::size_t length = 0;
};

/// As in "Box001", from the number's text.
inline MSTR numberedName(const std::u16string_view stem, const NumberText& digits) {
    std::u16string name;
    name.reserve(stem.size() + digits.text().size());
    name += stem;
    name += digits.text();
    return MSTR(std::move(name));
}

inline MSTR numberedName(const std::u16string_view stem, const int number) {
    return numberedName(stem, NumberText(number));
}

} // namespace HostStandin
