#pragma once

// The colours that volume grids and fluid simulators hand over are linear sRGB; the engine shades in wide-gamut RGB.

#include "tamrixlib/color/colorscience.h"

namespace Tamrix {

/// Scales a wide-gamut coefficient so that a grid's colours look as they do in the simulators' own renders.
inline constexpr Rgb GRID_COLOUR_SCALE(1.0886915f, 0.97938466f, 0.7464757f);

/// A grid's colour in wide-gamut RGB, unscaled, negative channels kept.
inline Rgb toWideGridColour(const Rgb& colour) {
    return TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(colour);
}

} // namespace Tamrix
