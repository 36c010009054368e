#pragma once

#include <host/types.h>

#include <cstdio>

namespace HostStandin {

/// Without the digits at its end.
inline std::u16string stemOf(const MSTR& name) {
    return name.str().substr(0, name.str().find_last_not_of(u"0123456789") + 1);
}

/// As in "Box001".
inline MSTR numberedName(const std::u16string& stem, const int number) {
    char digits[sizeof("-2147483648")];
    std::snprintf(digits, sizeof(digits), "%03d", number);
    return MSTR(stem) + MSTR::FromUTF8(digits);
}

} // namespace HostStandin
