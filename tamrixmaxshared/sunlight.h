#pragma once

// What the renderer and the viewports must read alike from a sun.

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector.h"

#include <host/types.h>

class INode;
class IParamBlock2;

namespace Tamrix::Utils {

/// Towards the sun. One that has set stands on the horizon, and one straight below in the direction of X.
Dir getSunDirection(const INode& sunNode, TimeValue t);

/// The colour that the user has given the sun, with the baked LightMix tint. Of a realistic sun, only that tint.
Rgb getSunTint(const IParamBlock2& sunBlock, TimeValue t);

} // namespace Tamrix::Utils
