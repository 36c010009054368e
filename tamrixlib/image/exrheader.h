#pragma once

// What the headers of an OpenEXR file claim, read without believing them. The library allocates for the claimed
// pixels while it opens a file, before it has read any of them, so a damaged header is caught here first.

#include "tamrixlib/api.h"
#include "tamrixlib/io/stream.h"

#include <cstdint>

namespace Tamrix {

/// The bytes of uncompressed pixels that the largest part of the file from the stream's position could claim, at one
/// sample a pixel; the stream is left where it was. 0 for a file that is no OpenEXR one or names no data window: the
/// library says what is wrong with it.
TAMRIXLIB_API std::uint64_t claimedExrPixelBytes(Io::SeekableBinaryInputStream& stream);

} // namespace Tamrix
