#pragma once

// Replacing a file whole. The bytes go to a temporary file in the target's folder, which takes the target's place only
// once it is complete and on the disk: whatever happens, the target has either its former content or all of the new
// one. A link keeps leading to the file that it leads to. Each throws, and removes its temporary file, on a failure.

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/io/textstream.h"

#include <functional>

namespace Tamrix::Io {

TAMRIXLIB_API void replaceBinaryFile(const Path& path, ArrayView<const uint8_t> data);
TAMRIXLIB_API void replaceTextFile(const Path& path, const String& text, TextEncoding encoding,
                                   Flags<TextOutputStream::Open> flags = {});
/// For writers that must open a file themselves: `write` fills the temporary file whose path it is given, and throws
/// to leave the target as it was.
TAMRIXLIB_API void replaceFile(const Path& path, const std::function<void(const Path& temporary)>& write);

/// Removes the temporary files that processes which were killed while they replaced a file left behind. Lib::startup
/// calls it.
TAMRIXLIB_API void removeUnfinishedFiles();

} // namespace Tamrix::Io
