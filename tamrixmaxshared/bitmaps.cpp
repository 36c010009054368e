#include "tamrixmaxshared/bitmaps.h"

#include "tamrixlib/thread/parallelfor.h"
#include "tamrixmaxshared/conversions.h"

#include <host/bitmap.h>

#include <algorithm>

namespace Tamrix::Utils {
namespace {

constexpr int ROWS_PER_TASK = 25;
/// A running render keeps every worker busy, so after this long the caller does the work itself.
constexpr std::int64_t WORKER_PATIENCE_MS = 20;

template <typename TCopyRow>
void forEachRow(const int height, const Flags<BitmapCopy> flags, const TCopyRow& copyRow) {
    if (flags.has(BitmapCopy::PARALLEL)) {
        parallelFor(0, height, ROWS_PER_TASK, TaskPriority::NORMAL, Scheduler::highPriorityInstance(),
                    WORKER_PATIENCE_MS, copyRow);
        return;
    }
    for (int y = 0; y < height; ++y) {
        copyRow(y);
    }
}

} // namespace

void setupBitmapInfo(BitmapInfo& info, const Pixel size) {
    info.SetWidth(size.x);
    info.SetHeight(size.y);
    info.SetCustWidth(size.x);
    info.SetCustHeight(size.y);
    info.SetFirstFrame(0);
    info.SetLastFrame(0);
    info.SetCustomStep(1);
    info.SetFlags(MAP_HAS_ALPHA);
    info.SetType(BMM_FLOAT_RGBA_32);
    info.SetAspect(1.f);
}

BitmapImpl<Rgb> bitmapToImage(const Bitmap* bitmap, const Bucket& region, const Flags<BitmapCopy> flags) {
    const Bucket whole{Pixel::ZERO, {bitmap->Width(), bitmap->Height()}};
    const Bucket area = region.isEmpty() ? whole : region.intersect(whole);
    if (area.isEmpty()) {
        return {};
    }
    BitmapImpl<Rgb> image(area.size());
    forEachRow(area.height(), flags, [&](const int y) {
        Stack<BMM_Color_fl> row(area.width());
        bitmap->GetLinearPixels(area.min.x, area.min.y + y, row.size(), row.data());
        std::ranges::transform(row, &image(0, y), [](const AColor& color) { return toRgb(color); });
    });
    return image;
}

void imageToBitmap(const BitmapImpl<Rgb>& image, Bitmap* bitmap, const Flags<BitmapCopy> flags) {
    forEachRow(image.isEmpty() ? 0 : image.height(), flags, [&](const int y) {
        putRow(*bitmap, {0, y}, ArrayView<const Rgb>(&image(0, y), image.width()));
    });
}

void putRow(Bitmap& bitmap, const Pixel start, const ArrayView<const Rgb> pixels) {
    Stack<BMM_Color_fl> row;
    putRow(bitmap, start, pixels, row);
}

void putRow(Bitmap& bitmap, const Pixel start, const ArrayView<const Rgb> pixels, Stack<AColor>& row) {
    row.resize(clamp(bitmap.Width() - start.x, 0, int(pixels.size())));
    std::transform(pixels.begin(), pixels.begin() + row.size(), row.begin(), toAColor);
    bitmap.PutPixels(start.x, start.y, row.size(), row.data());
}

} // namespace Tamrix::Utils
