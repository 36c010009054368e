#pragma once

#include <engine/camera.h>
#include <engine/ray.h>

namespace Tamrix::Engine {

/// Between the whole view, from (0, 0) to (1, 1), and the space of the camera, at one moment.
class Projection {
public:
    Projection(const CameraData& camera, float time);

    /// One unit along the ray is one unit of the depth that clipping and focus go by.
    Ray getRay(Vector2 view) const;

    /// Not finite for a point that has no place in the view.
    Vector2 project(const Pos& point) const;

    /// The width that the view takes in at a distance.
    float getWidthAt(float distance) const;

private:
    ProjectionType type;

    /// Of an orthographic view, and otherwise at distance 1; angles where the view is curved.
    Vector2 extent;
};

} // namespace Tamrix::Engine
