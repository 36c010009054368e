#include <engine/sun.h>

namespace Tamrix {
namespace {

/// Of red, green and blue, in micrometres.
constexpr Rgb WAVELENGTHS(0.61f, 0.55f, 0.465f);

/// How much darker the rim of the sun is than its middle, at those wavelengths.
constexpr Rgb LIMB_DARKENING(0.56f, 0.62f, 0.72f);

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
    const Rgb unfiltered = color * ZENITH_IRRADIANCE;
    if (colorMode == SunColorMode::DIRECT) {
        return unfiltered;
    }
    const float atClearZenith = average(getAirTransmission(1.f, Sun().turbidity));
    return unfiltered * getAirTransmission(saturate(normalize(direction).z), turbidity) / atClearZenith;
}

float Sun::getDiskRadius() const {
    // A smaller disk would be lost in the rounding of directions.
    constexpr float SMALLEST = 1e-4f;
    return clamp(PROJECTED_HALF_ANGLE * sizeMultiplier, SMALLEST, 1.f);
}

Rgb Sun::getDiskPattern(const float distanceFromMiddle) const {
    if (colorMode != SunColorMode::REALISTIC_TEXTURED) {
        return Rgb::WHITE;
    }
    // Over the whole disk, the slant of the surface averages one third.
    const float slant = 1.f - std::sqrt(saturate(1.f - sqr(distanceFromMiddle)));
    return (Rgb::WHITE - LIMB_DARKENING * slant) / (Rgb::WHITE - LIMB_DARKENING / 3.f);
}

Rgb getAverageSunLuminance(const Sun& sun, const int sampleCount) {
    // One point on each of as many rings of equal area.
    Rgb pattern;
    for (int i = 0; i < sampleCount; ++i) {
        pattern += sun.getDiskPattern(std::sqrt((float(i) + 0.5f) / float(sampleCount))) / float(sampleCount);
    }
    return sun.getIrradiance() * pattern / (PI * sqr(sun.getDiskRadius()));
}

} // namespace Tamrix
