#include "tamrixlib/math/disk.h"

#include "tamrixlib/math/scalar.h"

#include <cmath>

namespace Tamrix {
namespace {

/// An axis whose Z is larger than this is too near the vertical to be crossed with it.
constexpr float NEARLY_VERTICAL = 0.999f;

} // namespace

Vector2 squareToDisk(const Vector2 point) {
    const float a = 2.f * point.x - 1.f;
    const float b = 2.f * point.y - 1.f;
    if (a == 0.f && b == 0.f) {
        return Vector2::ZERO;
    }
    const bool sideways = std::abs(a) > std::abs(b);
    const float angle = PI / 4.f * (sideways ? b / a : 2.f - a / b);
    return Vector2(std::cos(angle), std::sin(angle)) * (sideways ? a : b);
}

Pos pointOnDisk(const Pos& centre, const Dir& axis, const float radius, const Vector2 square) {
    const Dir helper = std::abs(axis.z) > NEARLY_VERTICAL ? Dir(1.f, 0.f, 0.f) : Dir(0.f, 0.f, 1.f);
    const Dir u = normalize(cross(axis, helper));
    const Dir v = normalize(cross(u, axis));
    const Vector2 offset = squareToDisk(square) * radius;
    return centre + v * offset.x + u * offset.y;
}

} // namespace Tamrix
