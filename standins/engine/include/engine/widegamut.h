#pragma once

// The engine shades in linear wide-gamut RGB. Maps, constants and pictures are in linear sRGB.

#include "tamrixlib/color/colorscience.h"

namespace Tamrix {

/// Takes the white of sRGB, in wide-gamut RGB, to (1, 1, 1).
inline constexpr Rgb WIDE_WHITE_SCALE(1.10189297f, 0.97563382f, 0.74662221f);

/// Light, from linear sRGB. What would come out negative is cut to 0.
inline Rgb toWideRadiance(const Rgb& color) {
    return max(TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(color), Rgb::BLACK);
}

/// Light, to linear sRGB. Saturated wide-gamut colours can come out negative there.
inline Rgb fromWideRadiance(const Rgb& radiance) {
    return TM_LIN_WIDE_RGB_TO_LIN_RGB.transformPoint(radiance);
}

/// White stays white, and no channel leaves the range from 0 to 1.
inline Rgb toWideReflectance(const Rgb& color) {
    return saturate(TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(color) * WIDE_WHITE_SCALE);
}

/// Undoes `toWideReflectance` for the colours that it does not cut.
inline Rgb fromWideReflectance(const Rgb& reflectance) {
    return fromWideRadiance(reflectance / WIDE_WHITE_SCALE);
}

} // namespace Tamrix
