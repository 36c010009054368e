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
        constexpr std::size_t FEWEST = 3;
        // Written from the end of the room towards its start, where it stays.
        char16_t* const end = letters + ROOM;
        char16_t* out = end;
        std::uint32_t rest = number < 0 ? 0U - std::uint32_t(number) : std::uint32_t(number);
        do {
            *--out = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        const std::size_t sign = number < 0 ? 1 : 0;
        while (std::size_t(end - out) + sign < FEWEST) {
            *--out = u'0';
        }
        if (sign) {
            *--out = u'-';
        }
        start = std::size_t(out - letters);
    }

    std::u16string_view text() const { return {letters + start, ROOM - start}; }

private:
    static constexpr std::size_t ROOM = sizeof("-2147483648") - 1;
    char16_t letters[ROOM];
    std::size_t start = ROOM;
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
