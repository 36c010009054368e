#pragma once

#include "tamrixlib/image/bitmapiterator.h"
#include "tamrixlib/image/image.h"
#include "tamrixlib/utility/expected.h"

namespace Tamrix {

// The constructors of Image, with the text of their Exception as the error.
TAMRIXLIB_API Expected<Image> makeImage(const Io::Path& path, Optional<ImageFormat> format = {});
TAMRIXLIB_API Expected<Image> makeImage(Io::SeekableBinaryInputStream& stream, ImageFormat format);

/// Reads linear colours, and alpha if asked for, with the file's top row at y = 0.
/// A failure throws an Exception and leaves the bitmaps as they were.
TAMRIXLIB_API void loadImage(const Io::Path& path, BitmapImpl<Rgb, COLUMN_ORDER>& color,
                             BitmapImpl<float, COLUMN_ORDER>* alpha = nullptr, Optional<ImageFormat> format = {});

/// Writes integer channels with gamma 2.2 and float channels linear, converting the source where it is the other.
/// Every failure throws an Exception.
TAMRIXLIB_API void saveImage(const Io::Path& path, const Abstract::BitmapIterator& source, bool sourceIsLinear,
                             Optional<ImageFormat> format = {}, const ImageSaveSettings& settings = {});

} // namespace Tamrix
