#pragma once

// The lines that show where a light shines, in its own space.

#include "tamrixlib/containers/stack.h"

#include <host/math.h>

namespace Tamrix {

namespace Abstract {
class DirectionDistribution;
}

/// A polyline; a closed one returns to its first point.
struct GizmoLine {
    Stack<Point3> points;
    bool closed = false;
};

using Gizmo = Stack<GizmoLine>;

/// A line from each two points.
Gizmo makeRayGizmo(ArrayView<const Point3> ends);

/// Meridians and rings on the surface whose distance from the origin is the profile's intensity, the mean one being
/// `size`. Empty for a profile that has no light.
Gizmo makeGonioWeb(const Abstract::DirectionDistribution& profile, float size);

} // namespace Tamrix
