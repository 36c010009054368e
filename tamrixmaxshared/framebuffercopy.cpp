#include "tamrixmaxshared/framebuffercopy.h"

#include "tamrixmaxshared/bitmaps.h"

#include <engine/framebuffer.h>

namespace Tamrix::Utils {
namespace {

/// More than the render stamp is high, or its figures could change halfway up.
constexpr int ROWS_PER_BAND = 64;

} // namespace

void vfbToMax(const IFrameBuffer& frameBuffer, const int channel, Bitmap* target, const Bucket& rectangle,
              const Flags<VfbCopy> flags) {
    const Pixel size = frameBuffer.getSize();
    const Bucket area = rectangle.intersect({Pixel::ZERO, size});
    if (!target || area.isEmpty()) {
        return;
    }
    Flags<ImageFlag> look;
    look.set(ImageFlag::TONE_MAPPED, flags.has(VfbCopy::TONE_MAPPING));
    look.set(ImageFlag::RENDER_STAMP, flags.has(VfbCopy::RENDER_STAMP));

    const int rowsAtOnce = flags.has(VfbCopy::FULL_COPY) ? area.height() : ROWS_PER_BAND;
    for (int bottom = area.min.y; bottom < area.max.y; bottom += rowsAtOnce) {
        const BitmapImpl<Rgb> rows = frameBuffer.getImage(
            channel, look, {{area.min.x, bottom}, {area.max.x, std::min(bottom + rowsAtOnce, area.max.y)}});
        for (int y = 0; y < rows.height(); ++y) {
            putRow(*target, {area.min.x, size.y - 1 - (bottom + y)}, ArrayView<const Rgb>(&rows(0, y), rows.width()));
        }
    }
}

} // namespace Tamrix::Utils
