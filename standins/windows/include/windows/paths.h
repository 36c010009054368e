#pragma once

// The mapping between the platform's paths and this machine's. Every file is opened through it.

#include <windows/api.h>

#include <string>
#include <string_view>

namespace WindowsStandin {

/// The folder that holds the drives and the registry, without a final slash: the environment variable TAMRIX_HOME,
/// or else "tamrix" in the user's data folder.
WINDOWS_API std::string tamrixHome();

/// Where a native path lies on this machine, in UTF-8. Either separator may be used.
///
/// "C:\a" is "drive_c/a" in the home folder and "\\server\share" is "unc/server/share" there; drive C: always exists.
/// Other paths, absolute or relative, are this machine's own. As on the platform, "." and ".." are resolved in the
/// text, and a name that does not exist as spelt finds one that differs only in case.
WINDOWS_API std::string realPath(std::u16string_view native);

/// The native path, with backslashes, that `realPath` maps to the given one.
WINDOWS_API std::u16string nativePath(std::string_view real);

} // namespace WindowsStandin
