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

/// What a rendered panorama takes along to the files that it is saved to.
struct VrWarpData {
    Stack<VrWarp> warps;
    /// The one that was rendered.
    CameraData camera;

    /// Whether there is something that only our own JPEG writer can store.
    bool needsWarpFormat() const {
        return !warps.isEmpty() && camera.vrEnabled && camera.projectionType == ProjectionType::SPHERICAL;
    }
};

} // namespace Tamrix
