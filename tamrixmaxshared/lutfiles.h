#pragma once

#include "tamrixlib/io/filesystem.h"

namespace Tamrix {

/// The colour look-up tables in a folder; none for a folder that is missing.
inline Stack<Io::Path> listLutFiles(const Io::Path& folder) {
    const String extensions[] = {u"cube", u"3dl"};
    return Io::getFiles(folder, {}, extensions);
}

} // namespace Tamrix
