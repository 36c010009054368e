#pragma once

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/image/bucket.h"
#include "tamrixlib/utility/expected.h"

namespace Tamrix {

struct DecompressedBitmap {
    /// The pixels of the region only.
    BitmapImpl<float, ROW_ORDER> bitmap;
    /// Where they lay in the full bitmap.
    Bucket region;
    Pixel fullSize;
};

/// Packs a region into the bytes of an EXR file. A region whose `max` is (0, 0) reaches to the bitmap's end.
TAMRIXLIB_API Expected<Stack<std::uint8_t>> compressBitmap(const BitmapImpl<float, ROW_ORDER>& bitmap,
                                                           const Bucket& region);

TAMRIXLIB_API Expected<DecompressedBitmap> decompressBitmap(ArrayView<const std::uint8_t> bytes);

} // namespace Tamrix
