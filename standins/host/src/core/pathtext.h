#pragma once

// Paths as text, with either separator.

#include <host/types.h>

namespace HostStandin {

inline constexpr const MCHAR* PATH_SEPARATORS = u"\\/";

inline MSTR fileNameOf(const MSTR& path) {
    const std::size_t separator = path.str().find_last_of(PATH_SEPARATORS);
    return separator == std::u16string::npos ? path : MSTR(path.str().substr(separator + 1));
}

/// Empty for a bare file name.
inline MSTR folderOf(const MSTR& path) {
    const std::size_t separator = path.str().find_last_of(PATH_SEPARATORS);
    return separator == std::u16string::npos ? MSTR() : MSTR(path.str().substr(0, separator));
}

inline MSTR joinPath(const MSTR& folder, const MSTR& name) {
    return folder.str().ends_with(u'\\') || folder.str().ends_with(u'/') ? folder + name : folder + u"\\" + name;
}

inline bool isFullPath(const MSTR& path) {
    const std::u16string& text = path.str();
    return text.starts_with(u'\\') || text.starts_with(u'/') || (text.size() > 1 && text[1] == u':');
}

} // namespace HostStandin
