#pragma once

#include "tamrixlib/color/gradient.h"
#include "tamrixlib/utility/curves.h"

namespace Tamrix {

/// How the values of a volume grid's channel become colours: they are scaled into [0, 1], passed through the curve and
/// looked up in the gradient.
struct GridMapping {
    ColorGradient gradient;
    Curve curve;
    float inputScaling = 1.f;
};

} // namespace Tamrix
