#include "tamrixmaxutils/colorcorrecttex/curvecallbacks.h"

#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/contract/colorcorrecttex.h"
#include "tamrixmaxutils/colorcorrecttex/colorcorrecttex.h"

#include <host/bitmap.h>
#include <host/paramblock.h>

#include <vector>

namespace Tamrix {

namespace {

using Param = ColorCorrectTexParam;

constexpr ParamID INTERPOLATION_PARAMS[ColorCurve::CHANNEL_COUNT] = {
    Param::CURVE_MASTER_INTERPOL, Param::CURVE_RED_INTERPOL, Param::CURVE_GREEN_INTERPOL, Param::CURVE_BLUE_INTERPOL};

/// The interpolations that the parameters can hold.
constexpr CurveInterpolation STORABLE_INTERPOLATIONS[] = {CurveInterpolation::PiecewiseCubic,
                                                          CurveInterpolation::PiecewiseLinear};

float channelValue(const BMM_Color_fl& pixel, const CurveChannel channel) {
    switch (channel) {
    case CurveChannel::Master:
        return meanOfThirds(pixel);
    case CurveChannel::Red:
        return pixel.r;
    case CurveChannel::Green:
        return pixel.g;
    case CurveChannel::Blue:
        return pixel.b;
    }
    TAMRIX_STOP();
}

} // namespace

Histogram ColorCorrectCurveCallbacks::getHistogram(const Range<float>& inputRange, const CurveChannel channel,
                                                   const int binCount) {
    if (!input || binCount <= 0) {
        return {};
    }
    BitmapInfo info(u"TamrixColorCorrectHistogram");
    Utils::setupBitmapInfo(info, Pixel(binCount, binCount));
    const OwnedBitmap bitmap(TheManager->Create(&info));
    if (!bitmap) {
        return {};
    }
    input->RenderBitmap(time, bitmap.get(), 1.f, FALSE);

    Array<std::uint64_t> bins(binCount, 0);
    std::vector<BMM_Color_fl> row(binCount);
    for (int y = 0; y < binCount; ++y) {
        bitmap->GetPixels(0, y, binCount, row.data());
        for (const BMM_Color_fl& pixel : row) {
            const float position =
                (channelValue(pixel, channel) - inputRange.min) / inputRange.size() * float(binCount);
            // Truncated, so that values just below the range still count in the first bin.
            const int bin = std::isfinite(position) ? int(position) : -1;
            if (bin >= 0 && bin < binCount) {
                ++bins[bin];
            }
        }
    }
    return Histogram(std::move(bins), inputRange);
}

void ColorCorrectCurveCallbacks::onCurveChanged(const CurveChannel channel, Curve curve) {
    const int index = int(channel);
    const ParamID nodes = ColorCorrectTex::curveNodeParams[index];
    block->SetCount(nodes, curve.points.size());
    for (int i = 0; i < curve.points.size(); ++i) {
        block->SetValue(nodes, time, Point3(curve.points[i].x, curve.points[i].y, 0.f), i);
    }
    if (const auto* const stored = std::ranges::find(STORABLE_INTERPOLATIONS, curve.interpolation);
        stored != std::end(STORABLE_INTERPOLATIONS)) {
        block->SetValue(INTERPOLATION_PARAMS[index], time, int(stored - std::begin(STORABLE_INTERPOLATIONS)));
    }
}

} // namespace Tamrix
