#include "tamrixmaxshared/framebuffercopy.h"

#include "tamrixmaxshared/bitmaps.h"

#include <engine/framebuffer.h>

namespace Tamrix::Utils {

void vfbToMax(const IFrameBuffer& frameBuffer, const int channel, Bitmap* target, const Bucket& rectangle,
              const Flags<VfbCopy> flags) {
    const Pixel size = frameBuffer.getSize();
    const Bucket area = rectangle.intersect({Pixel::ZERO, size});
    if (!target || area.isEmpty()) {
        return;
    }
    Flags<ImageFlag> look;
    look.set(ImageFlag::TONE_MAPPED, flags.has(VfbCopy::TONE_MAPPING));

    const int rowsAtOnce = flags.has(VfbCopy::FULL_COPY) ? area.height() : 1;
    for (int bottom = area.min.y; bottom < area.max.y; bottom += rowsAtOnce) {
        const BitmapImpl<Rgb> rows =
            frameBuffer.getImage(channel, look, {{area.min.x, bottom}, {area.max.x, bottom + rowsAtOnce}});
        for (int y = 0; y < rows.height(); ++y) {
            putRow(*target, {area.min.x, size.y - 1 - (bottom + y)}, ArrayView<const Rgb>(&rows(0, y), rows.width()));
        }
    }
}

} // namespace Tamrix::Utils
