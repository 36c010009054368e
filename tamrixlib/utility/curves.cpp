#include "tamrixlib/utility/curves.h"

#include "tamrixlib/common/check.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

namespace Tamrix {

namespace {

constexpr float POINT_TOLERANCE = 1e-6f;

/// Row r gives the coefficient of t^r from the two values and the two tangents at a segment's ends.
using Basis = float[4][4];

constexpr Basis NATURAL_START = {{1, 0, 0, 0}, {-1.5f, 1.5f, 0, -0.5f}, {0, 0, 0, 0}, {0.5f, -0.5f, 0, 0.5f}};
constexpr Basis HERMITE = {{1, 0, 0, 0}, {0, 0, 1, 0}, {-3, 3, -2, -1}, {2, -2, 1, 1}};
constexpr Basis NATURAL_END = {{1, 0, 0, 0}, {0, 0, 1, 0}, {-1.5f, 1.5f, -1.5f, 0}, {0.5f, -0.5f, 0.5f, 0}};

class Cubic {
public:
    Cubic(const Basis& basis, const float y0, const float y1, const float tangent0, const float tangent1) {
        for (int power = 0; power < 4; ++power) {
            const auto& row = basis[power];
            c[power] = row[0] * y0 + row[1] * y1 + row[2] * tangent0 + row[3] * tangent1;
        }
    }

    float operator()(const float t) const { return c[0] + t * (c[1] + t * (c[2] + t * c[3])); }
    float slopeAtStart() const { return c[1]; }
    float slopeAtEnd() const { return c[1] + 2.f * c[2] + 3.f * c[3]; }

private:
    float c[4];
};

float distanceBetween(const Vector2& a, const Vector2& b) {
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

float slopeBetween(const Vector2& a, const Vector2& b) {
    return (b.y - a.y) / (b.x - a.x);
}

/// Twelve bits only. An exact root would change the look of stored curves.
float approximateSqrt(const float x) {
    return _mm_cvtss_f32(_mm_rcp_ss(_mm_rsqrt_ss(_mm_set_ss(x))));
}

/// The slope at an inner point.
float slopeAt(const Curve& curve, const int index) {
    const Vector2& previous = curve.points[index - 1];
    const Vector2& point = curve.points[index];
    const Vector2& next = curve.points[index + 1];
    if (previous.x == next.x || curve.interpolation == CurveInterpolation::PiecewiseCubicUniform) {
        return slopeBetween(previous, next);
    }
    float before = distanceBetween(previous, point);
    float after = distanceBetween(point, next);
    if (curve.interpolation == CurveInterpolation::PiecewiseCubic) {
        before = approximateSqrt(before);
        after = approximateSqrt(after);
    }
    const float weight = before / (before + after);
    return (1.f - weight) * slopeBetween(previous, point) + weight * slopeBetween(point, next);
}

/// The first point of the segment that holds x. The outer segments reach to infinity.
int findSegment(const Stack<Vector2>& points, const float x) {
    int low = 0;
    int high = points.size() - 1;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (x >= points[middle].x ? low : high) = middle;
    }
    return low;
}

} // namespace

Curve::Curve() : points{Vector2(0.f, 0.f), Vector2(1.f, 1.f)} {}

Curve::Curve(const ArrayView<const Vector2> points, const CurveInterpolation interpolation)
    : points(points.size() >= 2 ? Stack<Vector2>(points) : Curve().points), interpolation(interpolation) {}

float Curve::operator()(const float x) const {
    TAMRIX_CHECK(interpolation >= CurveInterpolation::PiecewiseCubic &&
                 interpolation <= CurveInterpolation::PiecewiseCubicChordal);
    const int first = findSegment(points, x);
    const Vector2& start = points[first];
    const Vector2& end = points[first + 1];
    const float width = end.x - start.x;
    const float t = (x - start.x) / width;
    if (interpolation == CurveInterpolation::PiecewiseLinear || points.size() == 2) {
        return (1.f - t) * start.y + t * end.y;
    }

    const auto tangent = [&](const int index) { return width * slopeAt(*this, index); };
    if (first == 0) {
        const Cubic cubic(NATURAL_START, start.y, end.y, 0.f, tangent(1));
        return t < 0.f ? start.y + t * cubic.slopeAtStart() : cubic(t);
    }
    if (first == points.size() - 2) {
        const Cubic cubic(NATURAL_END, start.y, end.y, tangent(first), 0.f);
        return t > 1.f ? end.y + (t - 1.f) * cubic.slopeAtEnd() : cubic(t);
    }
    return Cubic(HERMITE, start.y, end.y, tangent(first), tangent(first + 1))(t);
}

bool Curve::operator==(const Curve& other) const {
    const auto isClose = [](const Vector2& a, const Vector2& b) { return distanceBetween(a, b) <= POINT_TOLERANCE; };
    return interpolation == other.interpolation && std::ranges::equal(points, other.points, isClose);
}

bool Curve::isIdentity() const {
    static const Curve identity;
    return *this == identity;
}

Rgb ColorCurve::operator()(const Rgb& color) const {
    using enum CurveChannel;
    const auto apply = [this](const CurveChannel channel, const float value) {
        return std::max(0.f, (*this)[Master]((*this)[channel](value)));
    };
    return Rgb(apply(Red, color.r), apply(Green, color.g), apply(Blue, color.b), 0.f);
}

} // namespace Tamrix
