#pragma once

// Light beneath the surface of a solid, which leaves it elsewhere: a random walk through a homogeneous medium inside
// the surface that the light entered, until it meets that surface again.

#include "standins/engine/src/scene/hit.h"
#include "standins/engine/src/tracing/pathstate.h"

namespace Tamrix::Engine {

class Material;
class SurfaceContext;

struct Subsurface {
    /// Of each channel, in world units.
    Rgb meanFreePath;
    /// Of the phase function: 0 scatters alike in all directions, towards 1 ever more forwards.
    float anisotropy = 0.f;
};

/// Where a walk came out, and by how much it changed the light: its ray's weight.
struct WalkExit {
    PathRay ray;
    Hit hit;
};

/// Walks beneath the surface from the context's point, for light that the surface gives `albedo` of in all. Empty when
/// the light is absorbed on the way.
Optional<WalkExit> walkBeneath(SurfaceContext& entry, const Subsurface& medium, const Rgb& albedo);

/// A layer that passes all light that reaches it from beneath on outwards, as a diffuse surface would.
const Material& getWalkExit();

} // namespace Tamrix::Engine
