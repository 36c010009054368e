#pragma once

// What the headers of an OpenEXR file claim, read without believing them. The library allocates for an attribute's
// stated size while it reads the headers, and for the claimed pixels while it opens a file, before it has read any of
// them, so a damaged header is caught here first.

#include "tamrixlib/api.h"
#include "tamrixlib/io/stream.h"

#include <cstdint>
#include <string>

namespace Tamrix {

/// The most bytes of pixels, in the file's own sample types, that one byte of a file can hold with an OpenEXR
/// compression, by the compression's number in the file; that of the densest for a number that names none.
TAMRIXLIB_API std::uint64_t mostExrPixelBytesPerFileByte(int compression);

/// Why the OpenEXR file from the stream's position on cannot be what its headers say: an attribute whose stated size
/// is more than the rest of the file, or pixels that the whole file could not hold even at the best ratio of the
/// compression that their header names. It reads as the end of a sentence ("it claims ..."). Empty when the claims
/// fit, and for a file that is no OpenEXR one or whose headers end early: the library says what is wrong with those,
/// having allocated no more than the file holds. The stream is left where it was.
TAMRIXLIB_API std::string findExrOverclaim(Io::SeekableBinaryInputStream& stream);

/// The end of an error for a file that cannot hold the pixels that it claims.
std::string pixelOverclaim(std::uint64_t length);

} // namespace Tamrix
