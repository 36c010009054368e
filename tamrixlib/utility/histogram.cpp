#include "tamrixlib/utility/histogram.h"

#include <algorithm>

namespace Tamrix {

Histogram::Histogram(Array<std::uint64_t> counts, const Range<float> range)
    : bins(std::move(counts)), largestBin(bins.isEmpty() ? 0 : std::ranges::max(bins)), range(range) {}

Stack<float> Histogram::getCumulativeHistogram() const {
    Stack<float> shares;
    shares.reserve(bins.size());
    double sum = 0.0;
    for (const std::uint64_t count : bins) {
        shares.push(static_cast<float>(sum));
        sum += static_cast<double>(count);
    }
    const float scale = 1.f / static_cast<float>(sum);
    for (float& share : shares) {
        share *= scale;
    }
    return shares;
}

Curve Histogram::computeEqualizingCurve(const int points) const {
    if (largestBin == 0) {
        return Curve();
    }
    const Stack<float> shares = getCumulativeHistogram();
    // The surplus keeps rounding from placing a point just before the last one.
    const float step = 1.f / static_cast<float>(std::max(points, 1)) + 1e-6f;
    Stack<Vector2> curve = {Vector2(range.min, 0.f)};
    for (float position = step; position < 1.f; position += step) {
        const int bin = std::min(static_cast<int>(static_cast<float>(shares.size()) * position), shares.size() - 1);
        curve.push(Vector2(range.size() * position + range.min, shares[bin]));
    }
    curve.push(Vector2(range.max, 1.f));
    return Curve(curve, CurveInterpolation::PiecewiseCubic);
}

} // namespace Tamrix
