#pragma once

// A ray's way through the medium that it is in: one homogeneous stretch, or one for each step of a medium that is
// looked up along the ray. A ray that leaves the scene is inside nothing, whatever open surface it has come through.

#include "standins/engine/src/tracing/pathstate.h"

namespace Tamrix::Engine {

/// Between two distances along the ray.
Rgb getMediumTransmission(PathSample& sample, const PathRay& ray, float from, float to);

/// What the medium adds to the ray between two distances, as seen from the first.
Rgb getMediumEmission(PathSample& sample, const PathRay& ray, float from, float to);

/// The collision is at a distance along the ray. Its coefficients are those of the stretch that it lies in.
struct MediumEvent {
    MediumCollision collision;
    MediumCoefficients medium;
};

/// The first collision with a scattering medium between two distances; the weight leaves out the transmission.
MediumEvent sampleMediumCollision(PathSample& sample, const PathRay& ray, float from, float to);

} // namespace Tamrix::Engine
