#pragma once

#include <engine/camera.h>
#include <engine/ray.h>

namespace Tamrix::Engine {

/// Between the whole view, from (0, 0) to (1, 1), and the space of the camera, at one moment. In stereo the left
/// half of the view belongs to the left eye, and the right half to the right one.
class Projection {
public:
    Projection(const CameraData& camera, float time);

    /// One unit along the ray is one unit of the depth that clipping and focus go by.
    Ray getRay(Vector2 view) const;

    /// The same place in the view of the eye that it belongs to.
    Vector2 toEyeView(Vector2 view) const;

    /// Not finite for a point that has no place in the view. In stereo it is in the left half, without parallax.
    Vector2 project(const Pos& point) const;

    /// The width that the view takes in at a distance.
    float getWidthAt(float distance) const;

private:
    Ray getCentralRay(Vector2 view) const;
    Vector2 projectCentrally(const Pos& point) const;

    const CameraData& camera;
    ProjectionType type;
    float eyeCount;

    /// Of one eye's view when that is orthographic, and otherwise at distance 1; angles where the view is curved.
    Vector2 extent;
};

} // namespace Tamrix::Engine
