#pragma once

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"

namespace Tamrix {

/// For the main thread. False when the clipboard cannot be opened.
TAMRIXLIB_API bool setClipboardData(const String& text);

/// The image holds display values, its bottom row first. False when it was not placed on the clipboard.
TAMRIXLIB_API bool setClipboardData(const BitmapImpl<Rgb>& image);

} // namespace Tamrix
