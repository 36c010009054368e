#pragma once

// The line of figures in the bottom right corner of a picture.

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/image/bucket.h"
#include "tamrixlib/math/rgb.h"

namespace Tamrix {
class Statistics;
}

namespace Tamrix::Engine {

/// Replaces the %-sequences that it knows, and leaves the others as they are.
String expandRenderStamp(String format, const Statistics& statistics);

/// `part` holds the pixels of `area` of a picture of that width.
void drawRenderStamp(const String& text, int pictureWidth, const Bucket& area, BitmapImpl<Rgb>& part);

} // namespace Tamrix::Engine
