#pragma once

// The host bitmaps that the frame-buffer windows make of a channel: to save it, or to show a copy of it.

#include "tamrixlib/utility/flags.h"
#include "tamrixmaxshared/framebuffercopy.h"

#include <host/bitmap.h>

namespace Tamrix {

class IFrameBuffer;

/// A bitmap of the frame buffer's size for the file that `info` names; a PNG gets 16 bits per channel.
OwnedBitmap createOutputBitmap(BitmapInfo& info, const IFrameBuffer& frameBuffer);

/// Opens the host's own window on a copy of the channel, which that window then keeps. The render state of
/// `renderStateSource`, when given, goes along with the copy.
void showCopyInHost(const IFrameBuffer& frameBuffer, int channel, Flags<Utils::VfbCopy> flags,
                    Bitmap* renderStateSource);

} // namespace Tamrix
