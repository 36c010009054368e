#pragma once

#include "tamrixlib/common/enumtable.h"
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

/// In the order of their values: what maps that tell the kinds apart iterate over.
inline constexpr auto RAY_KIND_NAMES = makeEnumTable({
    {RayKind::NORMAL, u"normal"},
    {RayKind::REFLECTED, u"reflected"},
    {RayKind::REFRACTED, u"refracted"},
    {RayKind::DIRECT, u"direct"},
});

inline constexpr int RAY_KIND_COUNT = int(RAY_KIND_NAMES.size());

} // namespace Tamrix
