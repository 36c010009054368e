#pragma once

#include "tamrixlib/image/image.h"

namespace Tamrix {

/// Reads a Radiance picture and leaves its pixels in their four-byte form. A malformed file throws an Exception.
Image readRadianceHdr(Io::SeekableBinaryInputStream& stream);

} // namespace Tamrix
