#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/rgb.h"

namespace Tamrix {

/// Colours along a line, blended in HSV the shorter way round the hue circle.
struct TAMRIXLIB_API ColorGradient {
    struct Stop {
        Hsv color;
        float position = 0.f;
    };

    /// In ascending position.
    Stack<Stop> stops;

    /// Inserts a stop at its place and returns its index. The position must be a number.
    int addStop(const Hsv& color, float position);

    /// Beyond the ends, their colours; black without stops. A blend across red may have a hue above 360.
    Hsv getColorAt(float x) const;
};

} // namespace Tamrix
