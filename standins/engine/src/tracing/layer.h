#pragma once

// What a native material does at a point besides scattering light. The context must have its layer.

#include "standins/engine/src/tracing/surfacecontext.h"

namespace Tamrix::Engine {

/// Exactly white where the surface is opaque.
Rgb evalOpacity(SurfaceContext& context);

/// The radiance that goes back along the ray.
Rgb evalEmission(SurfaceContext& context);

/// What a shadow ray keeps when it goes on through the surface.
Rgb evalShadowTransparency(SurfaceContext& context);

} // namespace Tamrix::Engine
