#pragma once

#include "tamrixlib/api.h"
#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/rgb.h"

namespace Tamrix {

// Between CIE XYZ, linear sRGB (D65 white) and linear Wide Gamut RGB (D50 white). No matrix adapts the white point.
extern TAMRIXLIB_API const AffineTm TM_XYZ_TO_LIN_RGB;
extern TAMRIXLIB_API const AffineTm TM_LIN_RGB_TO_XYZ;
extern TAMRIXLIB_API const AffineTm TM_LIN_WIDE_RGB_TO_XYZ;
extern TAMRIXLIB_API const AffineTm TM_XYZ_TO_LIN_WIDE_RGB;
extern TAMRIXLIB_API const AffineTm TM_LIN_WIDE_RGB_TO_LIN_RGB;
extern TAMRIXLIB_API const AffineTm TM_LIN_RGB_TO_LIN_WIDE_RGB;

/// Temperatures are in kelvin, wavelengths in nanometres.
namespace Spectral {

/// Planck's law.
TAMRIXLIB_API float getBlackBodySpectralPower(float temperature, float wavelength);

/// The standard daylight D65, which is 100 at 560 nm.
TAMRIXLIB_API float getStandardSpectralPower(float wavelength);

} // namespace Spectral

/// Scaled so that X + Y + Z = 3.
TAMRIXLIB_API XYZ blackbodyColor(float temperature);

/// Linear sRGB whose largest component is 1. Blue is negative for the lowest temperatures.
TAMRIXLIB_API Rgb blackbodyRgb(float temperature);

/// The factors per channel that turn the white of one temperature into that of another. Their mean is 1.
TAMRIXLIB_API Rgb colorAdaptation(float sourceTemperature, float targetTemperature);

} // namespace Tamrix
