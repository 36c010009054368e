#include "tamrixlibwx/curves/curveplot.h"

#include <algorithm>
#include <cmath>

namespace Tamrix::Wx {

namespace {

constexpr float FAR_OUTSIDE = 1e6f;

/// Without it, a point made from a pixel may round down into the pixel before, and creep on with each step of a drag.
constexpr float ROUNDING_SLACK = 1e-3f;

int truncate(const float pixels) {
    return static_cast<int>(std::fmin(std::fmax(pixels + ROUNDING_SLACK, -FAR_OUTSIDE), FAR_OUTSIDE));
}

} // namespace

wxPoint CurvePlot::toPixel(const Vector2 point) const {
    return {MARGIN + truncate(static_cast<float>(areaSize.x) * point.x * zoom),
            MARGIN + areaSize.y - truncate(static_cast<float>(areaSize.y) * point.y * zoom)};
}

Vector2 CurvePlot::toPoint(const wxPoint& pixel) const {
    return {static_cast<float>(pixel.x - MARGIN) / zoom / static_cast<float>(areaSize.x),
            static_cast<float>(MARGIN + areaSize.y - pixel.y) / zoom / static_cast<float>(areaSize.y)};
}

wxPoint CurvePlot::clamp(const wxPoint& pixel) const {
    return {std::clamp(pixel.x, MARGIN, MARGIN + areaSize.x), std::clamp(pixel.y, MARGIN, MARGIN + areaSize.y)};
}

} // namespace Tamrix::Wx
