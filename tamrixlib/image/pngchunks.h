#pragma once

// The chunks of a PNG file, walked without reading what they hold. The PNG library reports a file that ends early
// with lines of its own on the standard error, so such a file is refused before it reaches the library.

#include "tamrixlib/api.h"
#include "tamrixlib/io/stream.h"

#include <string>

namespace Tamrix {

/// Why the PNG file from the stream's position on is cut short, as the end of a sentence ("it ends ..."): its chunks
/// must run whole up to the one that ends the picture. Empty when they do, and for a file without the PNG signature.
/// The stream is left where it was.
TAMRIXLIB_API std::string findPngCut(Io::SeekableBinaryInputStream& stream);

} // namespace Tamrix
