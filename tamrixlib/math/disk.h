#pragma once

// Points on a disk from points of the unit square, for aiming rays at round lights.

#include "tamrixlib/api.h"
#include "tamrixlib/math/vector.h"
#include "tamrixlib/math/vector2.h"

namespace Tamrix {

/// Shirley and Chiu's concentric mapping of [0, 1]^2 onto the unit disk, which keeps well-spread points well spread
/// and the square's middle at the disk's centre.
TAMRIXLIB_API Vector2 squareToDisk(Vector2 point);

/// The point of the disk of that radius around the centre, facing along the unit axis, that the square's point maps
/// to.
TAMRIXLIB_API Pos pointOnDisk(const Pos& centre, const Dir& axis, float radius, Vector2 square);

} // namespace Tamrix
