#include "tamrixmaxshared/framebuffercopy.h"

#include "tamrixlib/thread/parallelfor.h"
#include "tamrixmaxshared/bitmaps.h"

#include <engine/framebuffer.h>
#include <host/bitmap.h>

namespace Tamrix::Utils {
namespace {

/// More than the render stamp is high, or its figures could change halfway up.
constexpr int ROWS_PER_BAND = 64;
/// Rows that one worker reads and writes in turn, each still in its cache when it is written.
constexpr int ROWS_PER_TASK = 16;
/// A running render keeps every worker busy, so after this long the caller does the work itself.
constexpr std::int64_t WORKER_PATIENCE_MS = 20;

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

    const auto toTargetRow = [&](const int y) { return Pixel(area.min.x, size.y - 1 - y); };
    if (!frameBuffer.drawsAcrossRows(channel, look)) {
        const int tasks = (area.height() + ROWS_PER_TASK - 1) / ROWS_PER_TASK;
        parallelFor(0, tasks, 1, TaskPriority::NORMAL, Scheduler::highPriorityInstance(), WORKER_PATIENCE_MS,
                    [&](const int task) {
                        Stack<Rgb> pixels(area.width());
                        Stack<BMM_Color_fl> row;
                        const int bottom = area.min.y + task * ROWS_PER_TASK;
                        for (int y = bottom; y < std::min(bottom + ROWS_PER_TASK, area.max.y); ++y) {
                            frameBuffer.getRow(channel, {area.min.x, y}, pixels, look);
                            putRow(*target, toTargetRow(y), pixels, row);
                        }
                    });
        return;
    }

    const int rowsAtOnce = flags.has(VfbCopy::FULL_COPY) ? area.height() : ROWS_PER_BAND;
    Stack<BMM_Color_fl> row;
    for (int bottom = area.min.y; bottom < area.max.y; bottom += rowsAtOnce) {
        const BitmapImpl<Rgb> rows = frameBuffer.getImage(
            channel, look, {{area.min.x, bottom}, {area.max.x, std::min(bottom + rowsAtOnce, area.max.y)}});
        for (int y = 0; y < rows.height(); ++y) {
            putRow(*target, toTargetRow(bottom + y), ArrayView<const Rgb>(&rows(0, y), rows.width()), row);
        }
    }
}

} // namespace Tamrix::Utils
