#pragma once

#include "tamrixlib/image/bucket.h"
#include "tamrixlib/utility/flags.h"

class Bitmap;

namespace Tamrix {

class IFrameBuffer;

namespace Utils {

enum class VfbCopy {
    TONE_MAPPING = 2,
    RENDER_STAMP = 4,
    /// Takes the whole rectangle at once, where otherwise it goes in bands, which need little memory.
    FULL_COPY = 8,
};

/// The picture as the user sees it and saves it.
inline constexpr Flags<VfbCopy> FINISHED_PICTURE = {VfbCopy::TONE_MAPPING, VfbCopy::RENDER_STAMP, VfbCopy::FULL_COPY};

/// Copies a rectangle of a channel to the same place in a bitmap, in linear colours. The rectangle counts its rows
/// from the bottom, as the frame buffer does; what lies outside either picture is left out.
void vfbToMax(const IFrameBuffer& frameBuffer, int channel, Bitmap* target, const Bucket& rectangle,
              Flags<VfbCopy> flags);

} // namespace Utils
} // namespace Tamrix
