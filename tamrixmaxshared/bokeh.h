#pragma once

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"

#include <host/types.h>

class Texmap;

namespace Tamrix::Utils {

/// The unit square of an updated map as an image for the engine's camera, with row 0 at the bottom. Empty for a null
/// map, and for an all-black one, through which no light would pass.
BitmapImpl<Rgb> createBokehShape(Texmap* map, int width, int height, TimeValue t);

/// The same as a square, of a map that may be out of date.
BitmapImpl<Rgb> renderLensMap(Texmap& map, int size, TimeValue t);

} // namespace Tamrix::Utils
