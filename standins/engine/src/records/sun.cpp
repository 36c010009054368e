#include <engine/sun.h>

namespace Tamrix {
namespace {

/// Of red, green and blue, in micrometres.
constexpr Rgb WAVELENGTHS(0.61f, 0.55f, 0.465f);

/// What molecules and haze leave of sunlight, after the appendix of Preetham, Shirley and Smits, "A Practical Analytic
/// Model for Daylight".
Rgb getAirTransmission(const float cosZenith, const float turbidity) {
    const float airMass = 1.f / (cosZenith + 0.15f * std::pow(93.885f - radToDeg(std::acos(cosZenith)), -1.253f));
    const float haze = std::max(0.04608f * turbidity - 0.04586f, 0.f);
    return mapLanes(WAVELENGTHS, [&](const float wavelength) {
        return std::exp(-airMass * (0.008735f * std::pow(wavelength, -4.08f) + haze * std::pow(wavelength, -1.3f)));
    });
}

} // namespace

Rgb Sun::getIrradiance() const {
    const Rgb unfiltered = color * PI;
    if (colorMode == SunColorMode::DIRECT) {
        return unfiltered;
    }
    return unfiltered * getAirTransmission(saturate(normalize(direction).z), turbidity);
}

} // namespace Tamrix
