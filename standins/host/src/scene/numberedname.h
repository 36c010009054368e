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

/// As in "Box001": at least three characters, the sign among them.
inline MSTR numberedName(const std::u16string_view stem, const int number) {
    char digits[sizeof("2147483648")];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), std::abs(std::int64_t(number))).ptr;
    const std::ptrdiff_t length = (end - digits) + (number < 0);
    std::u16string name;
    name.reserve(stem.size() + std::max<std::ptrdiff_t>(length, 3));
    name += stem;
    if (number < 0) {
        name += u'-';
    }
    name.append(std::size_t(std::max<std::ptrdiff_t>(3 - length, 0)), u'0');
    name.append(static_cast<const char*>(digits), end);
    return MSTR(std::move(name));
}

} // namespace HostStandin
