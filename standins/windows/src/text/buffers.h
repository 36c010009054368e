#pragma once

#include <windows/types.h>

#include <string_view>

namespace WindowsStandin {

/// The platform takes a null text for an empty one.
inline std::u16string_view textOrEmpty(const LPCWSTR text) {
    return text ? text : u"";
}

/// Copies as much of a text as fits with its terminator into a caller's buffer of `size` characters, and answers the
/// length copied.
inline int copyToBuffer(const std::u16string_view text, const LPWSTR buffer, const std::int64_t size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    const std::size_t length = text.copy(buffer, static_cast<std::size_t>(size - 1));
    buffer[length] = 0;
    return static_cast<int>(length);
}

} // namespace WindowsStandin
