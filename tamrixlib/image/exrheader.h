#pragma once

// What the headers of an OpenEXR file claim, read without believing them. The library allocates for the claimed
// pixels while it opens a file, before it has read any of them, so a damaged header is caught here first.

#include "tamrixlib/api.h"
#include "tamrixlib/io/stream.h"

#include <cstdint>

namespace Tamrix {

/// The bytes of uncompressed pixels that the largest part of the file from the stream's position claims, at one sample
/// a pixel. 0 when the headers cannot be read to their end: the library then says what is wrong.
TAMRIXLIB_API std::uint64_t claimedExrPixelBytes(Io::SeekableBinaryInputStream& stream);

} // namespace Tamrix
