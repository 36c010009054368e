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

/// With the separator that the folder already has, so that a message shows the path as its user wrote it.
inline MSTR joinPath(const MSTR& folder, const MSTR& name) {
    const std::u16string& text = folder.str();
    const bool isPosix = text.find(u'\\') == std::u16string::npos && text.find(u'/') != std::u16string::npos;
    return text.ends_with(u'\\') || text.ends_with(u'/') ? folder + name : folder + (isPosix ? u"/" : u"\\") + name;
}

inline bool isFullPath(const MSTR& path) {
    const std::u16string& text = path.str();
    return text.starts_with(u'\\') || text.starts_with(u'/') || (text.size() > 1 && text[1] == u':');
}

} // namespace HostStandin
