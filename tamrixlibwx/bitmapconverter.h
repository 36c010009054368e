#pragma once

// Pictures of the base library as wxWidgets wants them, and back.

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/platform/rgbbytes.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlibwx/api.h"

#include <wx/bitmap.h>
#include <wx/image.h>

namespace Tamrix {

class Image;

namespace BitmapConverter {

/// Encodes with the image's own gamma, alpha too, and puts its bottom-up rows in display order.
TAMRIXLIBWX_API wxImage tamrixImageToWxImage(const Image& image);
TAMRIXLIBWX_API wxBitmap tamrixImageToWxBitmap(const Image& image);

} // namespace BitmapConverter

namespace Wx {

/// Clamps to [0, 1] and rounds to the nearest step, with ties to even. NaN gives 0.
TAMRIXLIBWX_API RgbBytes toRgbBytes(const Rgb& color);

/// Top row first, with alpha in the fourth lane. An invalid bitmap gives an empty one.
TAMRIXLIBWX_API Expected<BitmapImpl<Rgb>> toRgbBitmap(const wxBitmap& bitmap);

/// An empty bitmap gives an invalid one. Colours are not premultiplied.
TAMRIXLIBWX_API wxBitmap toWxBitmap(const BitmapImpl<Rgb>& bitmap, bool withAlpha);

} // namespace Wx

} // namespace Tamrix
