#pragma once

#include "standins/engine/src/tracing/raycontext.h"

namespace Tamrix::Engine {

/// The share of the light that gets to the shaded point from another.
Rgb traceShadow(RayContext& context, const Pos& target);

/// The same for light from infinitely far away.
Rgb traceShadow(RayContext& context, const Dir& direction);

} // namespace Tamrix::Engine
