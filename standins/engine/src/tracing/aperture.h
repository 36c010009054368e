#pragma once

#include "standins/engine/src/tracing/sampling.h"

#include <engine/camera.h>

namespace Tamrix::Engine {

/// The opening of the lens, whose shape is that of a point of light behind the focus. A round one has the radius 1.
class Aperture {
public:
    explicit Aperture(const CameraData& camera);

    /// `view` is the place in the whole view, from (0, 0) to (1, 1), from which the opening is seen.
    Vector2 sample(Vector2 random, Vector2 view) const;

private:
    Vector2 sampleShape(Vector2 random) const;
    Vector2 sampleRim(float random) const;
    Vector2 sampleImage(Vector2 random) const;

    const CameraData& camera;
    /// Of a shape that is an image.
    Distribution pixels;
    /// Turns an even random number into a distance from the middle.
    float radialExponent;
};

} // namespace Tamrix::Engine
