#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/math/rgb.h"

namespace Tamrix {

struct ExrLayer {
    String name;
    /// Row 0 is the bottom row.
    BitmapImpl<Rgb> pixels;
};

/// Writes layers of one size as 32-bit floats, whatever the file's extension. The first is the picture itself, with
/// its fourth lane as alpha; the names of the others must differ. Every failure throws an Exception.
TAMRIXLIB_API void saveLayeredExr(const Io::Path& path, ArrayView<const ExrLayer> layers);

/// Reads what `saveLayeredExr` wrote, read whole: the picture first, then the layers in the file's order. Every
/// failure throws an Exception.
TAMRIXLIB_API Stack<ExrLayer> loadLayeredExr(const Io::Path& path);

} // namespace Tamrix
