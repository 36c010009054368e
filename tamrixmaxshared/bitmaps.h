#pragma once

// Between the host's bitmaps and the base library's images. Row 0 is the top row in both.

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/image/bucket.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/flags.h"

class Bitmap;
class BitmapInfo;
struct AColor;

namespace Tamrix::Utils {

/// Describes a single frame of float RGBA with square pixels.
void setupBitmapInfo(BitmapInfo& info, Pixel size);

enum class BitmapCopy { PARALLEL = 2 };

/// In linear colours with alpha. The region is cut to the bitmap, and an empty one is all of it.
BitmapImpl<Rgb> bitmapToImage(const Bitmap* bitmap, const Bucket& region = {}, Flags<BitmapCopy> flags = {});
/// What does not fit into the bitmap is left out.
void imageToBitmap(const BitmapImpl<Rgb>& image, Bitmap* bitmap, Flags<BitmapCopy> flags = {});

/// Writes as many of the pixels as fit, from `start` to the right.
void putRow(Bitmap& bitmap, Pixel start, ArrayView<const Rgb> pixels);
/// The same through a row of the caller's, which it may resize, for many rows in a row.
void putRow(Bitmap& bitmap, Pixel start, ArrayView<const Rgb> pixels, Stack<AColor>& row);

} // namespace Tamrix::Utils
