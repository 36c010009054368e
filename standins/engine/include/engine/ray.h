#pragma once

#include "tamrixlib/math/vector.h"

namespace Tamrix {

/// A half-line: where a ray starts and which way it goes.
struct Ray {
    Pos origin;
    Dir direction;

    constexpr Pos at(const float distance) const { return origin + direction * distance; }
};

/// What a ray is for. From its first diffuse bounce on, a path has only NORMAL rays, and so have its shadows.
enum class RayKind { NORMAL = 0, REFLECTED = 1, REFRACTED = 2, DIRECT = 3 };

inline constexpr int RAY_KIND_COUNT = 4;

} // namespace Tamrix
