#pragma once

// The colour picker's arithmetic. Every colour here is display-encoded.

#include "tamrixlib/math/rgb.h"
#include "tamrixlibwx/api.h"

namespace Tamrix::Wx {

inline constexpr float FULL_HUE = 360.f;
inline constexpr float PICKER_GAMMA = 2.2f;

/// To a linear value, and back. What is negative gives 0.
float decodeChannel(float encoded);
float encodeChannel(float linear);

/// Hue in degrees, whiteness and blackness. The two may add up to more than 1, which is a grey.
struct Hwb {
    float h = 0.f, w = 0.f, b = 0.f;
};

Hwb hsvToHwb(const Hsv& hsv);
Hsv hwbToHsv(const Hwb& hwb);
Rgb hwbToRgb(const Hwb& hwb);

/// The colour of a black body, such that 6500 K is white.
TAMRIXLIBWX_API Rgb temperatureDisplayColor(float kelvin);

/// The brightest tint that turns the colour grey. Where channels are 0 no tint can, and those are the answer.
TAMRIXLIBWX_API Rgb neutralizingTint(const Rgb& color);

/// One colour in three forms. The form that it was made from is kept as given, so that a hue outlives a grey.
struct ColorModel {
    Rgb rgb;
    Hsv hsv;
    Hwb hwb;

    TAMRIXLIBWX_API static ColorModel from(const Rgb& rgb);
    TAMRIXLIBWX_API static ColorModel from(const Hsv& hsv);
    TAMRIXLIBWX_API static ColorModel from(const Hwb& hwb);
};

} // namespace Tamrix::Wx
