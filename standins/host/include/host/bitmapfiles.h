#pragma once

// Saving a bitmap in one step, as the host's own windows and its render driver do.

#include <host/bitmap.h>

namespace HostStandin {

/// Whether some format has the extension of this name.
HOST_API bool canSaveImage(const MCHAR* fileName);
/// Opens an output, writes and closes it. The reason for a failure is in the log.
HOST_API bool saveImage(Bitmap& bitmap, BitmapInfo info);
/// How a picture is saved when only its name is given: OpenEXR gets the alpha channel, and the formats for looking
/// at stay opaque, so that they show the background as the frame buffer does.
HOST_API BitmapInfo pictureFile(const MCHAR* fileName);

} // namespace HostStandin
