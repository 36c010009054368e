#pragma once

#include <host/bitmapinfo.h>

namespace HostStandin {

/// Where the file's own name starts in a native path.
inline std::size_t namePosition(const std::u16string_view path) {
    return path.find_last_of(u"\\/") + 1;
}

/// Where the dot of the extension is; the end of the path when there is none.
inline std::size_t extensionPosition(const std::u16string_view path) {
    const std::size_t dot = path.rfind(u'.');
    return dot == path.npos || dot < namePosition(path) ? path.size() : dot;
}

/// Without the dot.
inline MSTR extensionOf(const std::u16string_view path) {
    return MSTR(path.substr(std::min(extensionPosition(path) + 1, path.size())));
}

/// With `suffix` before the extension.
inline MSTR withSuffix(const std::u16string_view path, const MSTR& suffix) {
    return std::u16string(path).insert(extensionPosition(path), suffix.str());
}

/// With the frame as at least four digits before the extension, unless it is BMM_SINGLEFRAME.
/// A frame before 0 keeps its sign in front of the digits.
inline MSTR numberedFileName(const std::u16string_view path, const int frame) {
    std::string digits = std::to_string(frame < 0 ? -std::int64_t(frame) : std::int64_t(frame));
    digits.insert(0, 4 - std::min<std::size_t>(digits.size(), 4), '0');
    return frame == BMM_SINGLEFRAME ? MSTR(path) : withSuffix(path, MSTR::FromUTF8((frame < 0 ? "-" : "") + digits));
}

} // namespace HostStandin
