#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"

namespace Tamrix {

struct ExrLayer {
    String name;
    /// Row 0 is the bottom row.
    BitmapImpl<Rgb> pixels;
};

/// The name that a layer called `name` can have in a file: control characters become underscores, as they do in file
/// names, and a name too long for its channels' names ("name.R", at most 255 bytes) is cut after a whole character.
/// Names that differ only beyond the cut become one, so what tells layers apart belongs at the front.
TAMRIXLIB_API String exrLayerName(const String& name);

/// Writes layers of one size as 32-bit floats, whatever the file's extension. The first is the picture itself, with
/// its fourth lane as alpha; the names of the others must differ and fit (`exrLayerName`), or nothing is written.
/// Every failure throws an Exception.
TAMRIXLIB_API void saveLayeredExr(const Io::Path& path, ArrayView<const ExrLayer> layers);

/// What a reader that fills pictures of its own asks of a file.
struct ExrLayerRequest {
    Pixel size;
    /// Of the layers after the picture, which are read at all.
    Function<bool(const String& name)> wanted;
};

/// Reads what `saveLayeredExr` wrote, read whole: the picture first, then the wanted layers in the file's order. A file
/// of another size is refused before any of its pixels is read. Every failure throws an Exception.
TAMRIXLIB_API Stack<ExrLayer> loadLayeredExr(const Io::Path& path, const ExrLayerRequest& request);

} // namespace Tamrix
