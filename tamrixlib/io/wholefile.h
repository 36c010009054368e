#pragma once

// Whole jobs on a file in one call.

#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/io/textstream.h"
#include "tamrixlib/utility/expected.h"

namespace Tamrix::Io {

/// Creates an empty file under a name of its own. The extension is given without its dot.
TAMRIXLIB_API Expected<Path> createRandomNamedFile(const Path& directory, const String& extension);
TAMRIXLIB_API Expected<Path> createRandomNamedDirectory(const Path& parent);

/// A file of 2 GiB or more is an error.
TAMRIXLIB_API Expected<Array<uint8_t>> readBinaryFile(const Path& path);
/// Every line of the result ends with LF alone.
TAMRIXLIB_API Expected<String> readTextFile(const Path& path, TextEncoding encoding = TextEncoding::AUTODETECT);

/// Throws unless every byte was written.
TAMRIXLIB_API void writeBinaryFile(const Path& path, ArrayView<const uint8_t> data);
/// Throws unless every byte was written.
TAMRIXLIB_API void writeTextFile(const Path& path, const String& text, TextEncoding encoding,
                                 Flags<TextOutputStream::Open> flags);

} // namespace Tamrix::Io
