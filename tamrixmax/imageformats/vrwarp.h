#pragma once

#include "tamrixlib/containers/string.h"

#include <engine/camera.h>

namespace Tamrix {

/// A spot in a panorama through which the viewer gets to another one.
struct VrWarp {
    Pos position;
    float size = 0.f;
    Optional<float> radius;
    String name;
    String destinationId;
};

/// Where a warp lies as the camera sees it: in degrees, and a radius in metres.
struct VrDirection {
    float longitude = 0.f;
    float latitude = 0.f;
    float radius = 0.f;
};

/// What a rendered panorama takes along to the files that it is saved to.
struct VrWarpData {
    Stack<VrWarp> warps;
    /// The one that was rendered.
    CameraData camera;

    /// Ahead is longitude 0, to the right 90, behind -180; up is latitude 90. The camera is taken at the point of
    /// its motion, from 0 to 1.
    VrDirection direction(const VrWarp& warp, float motion) const;
    /// For viewers: { "Warps": [ {"Name": "A", ...}]}, every value a quoted string.
    String toJson(float motion) const;
    /// "$" and, for each warp, name, destination, longitude, latitude, radius and size, each followed by "%" but the
    /// last, which ends in "$".
    String toDescription(float motion) const;

    /// Whether there is something that only our own JPEG writer can store.
    bool needsWarpFormat() const {
        return !warps.isEmpty() && camera.vrEnabled && camera.projectionType == ProjectionType::SPHERICAL;
    }
};

} // namespace Tamrix
