#include "tamrixmaxutils/framework/displayabletexmap.h"

#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/uvwcontext.h"

#include <host/bitmap.h>

namespace Tamrix {

namespace {

constexpr int MIN_SWATCH_SIZE = 1024;
constexpr int ROWS_PER_TASK = 10;

void renderRow(Texmap& map, const TimeValue t, Bitmap& bitmap, const int y) {
    const int size = bitmap.Width();
    const float v = 1.f - (float(y) + 0.5f) / float(size);
    UvwContext context(t);
    Array<AColor> row(size);
    for (int x = 0; x < size; ++x) {
        context.position = Pos((float(x) + 0.5f) / float(size), v, 0.f);
        context.uvws.front() = context.position;
        row[x] = map.EvalColor(context);
    }
    bitmap.PutPixels(0, y, size, row.data());
}

} // namespace

BITMAPINFO* Detail::renderViewportSwatch(Texmap& map, const TimeValue t, TexHandleMaker& maker, Interval& valid,
                                         const int forceWidth, const int forceHeight) {
    const FunctionElapsedTime timing("Tamrix::Utils::DisplayableTexmapMixin::GetVPDisplayDIB");
    valid = FOREVER;
    map.LoadMapFiles(t);
    map.Update(t, valid);

    const int size = std::max(maker.Size(), MIN_SWATCH_SIZE);
    BitmapInfo info;
    Utils::setupBitmapInfo(info, Pixel(size, size));
    info.SetName(map.ClassName() + u"Temp");
    const OwnedBitmap bitmap(TheManager->Create(&info));
    if (!bitmap) {
        return nullptr;
    }
    parallelFor(0, size, ROWS_PER_TASK, [&](const int y) { renderRow(map, t, *bitmap, y); });
    return maker.BitmapToDIB(bitmap.get(), 0, 0, forceWidth, forceHeight);
}

} // namespace Tamrix
