#include "tamrixlib/color/colorscience.h"

#include "tamrixlib/color/cietables.h"

#include <cmath>
#include <iterator>

namespace Tamrix {

// In this order: each of the last four is made from those before it.
const AffineTm TM_XYZ_TO_LIN_RGB({3.2406f, -1.5372f, -0.4986f, 0.f}, {-0.9689f, 1.8758f, 0.0415f, 0.f},
                                 {0.0557f, -0.2040f, 1.0570f, 0.f});
const AffineTm TM_LIN_WIDE_RGB_TO_XYZ({0.7161046f, 0.1009296f, 0.1471858f, 0.f},
                                      {0.2581874f, 0.7249378f, 0.0168748f, 0.f}, {0.f, 0.0517813f, 0.7734287f, 0.f});
const AffineTm TM_XYZ_TO_LIN_WIDE_RGB = TM_LIN_WIDE_RGB_TO_XYZ.inverse();
const AffineTm TM_LIN_RGB_TO_XYZ = TM_XYZ_TO_LIN_RGB.inverse();
const AffineTm TM_LIN_WIDE_RGB_TO_LIN_RGB = TM_XYZ_TO_LIN_RGB * TM_LIN_WIDE_RGB_TO_XYZ;
const AffineTm TM_LIN_RGB_TO_LIN_WIDE_RGB = TM_LIN_WIDE_RGB_TO_LIN_RGB.inverse();

namespace {

// Planck's two radiation constants, for wavelengths in micrometres.
constexpr float FIRST_RADIATION_CONSTANT = 1.19104283e14f;
constexpr float SECOND_RADIATION_CONSTANT = 14387.7695f;

Rgb unscaledBlackbodyRgb(const float temperature) {
    return Rgb(TM_XYZ_TO_LIN_RGB.transformPoint(blackbodyColor(temperature)));
}

} // namespace

float Spectral::getBlackBodySpectralPower(const float temperature, const float wavelength) {
    const float micrometres = wavelength * 0.001f;
    const float squared = wavelength * wavelength;
    const float fifthPower = squared * squared * 1.00000021e-12f * micrometres;
    return FIRST_RADIATION_CONSTANT / fifthPower /
           (std::exp(SECOND_RADIATION_CONSTANT / (micrometres * temperature)) - 1.f);
}

float Spectral::getStandardSpectralPower(const float wavelength) {
    constexpr int LAST = std::size(Cie::SAMPLES) - 1;
    const float position = (wavelength - Cie::FIRST_WAVELENGTH) * (1.f / Cie::WAVELENGTH_STEP);
    if (!(position > 0.f)) {
        return Cie::SAMPLES[0].daylight;
    }
    if (position >= LAST) {
        return Cie::SAMPLES[LAST].daylight;
    }
    const int below = static_cast<int>(position);
    const float fraction = position - static_cast<float>(below);
    return (1.f - fraction) * Cie::SAMPLES[below].daylight + fraction * Cie::SAMPLES[below + 1].daylight;
}

XYZ blackbodyColor(const float temperature) {
    XYZ sum;
    float wavelength = Cie::FIRST_WAVELENGTH;
    for (const Cie::Sample& sample : Cie::SAMPLES) {
        const float power = Cie::WAVELENGTH_STEP * Spectral::getBlackBodySpectralPower(temperature, wavelength);
        sum += XYZ(sample.x, sample.y, sample.z) * power;
        wavelength += Cie::WAVELENGTH_STEP;
    }
    return sum / average(sum);
}

Rgb blackbodyRgb(const float temperature) {
    const Rgb color = unscaledBlackbodyRgb(temperature);
    return color / maxComponent(color);
}

Rgb colorAdaptation(const float sourceTemperature, const float targetTemperature) {
    const Rgb ratio =
        (unscaledBlackbodyRgb(targetTemperature) / unscaledBlackbodyRgb(sourceTemperature)).withAlpha(0.f);
    return ratio / average(ratio);
}

} // namespace Tamrix
