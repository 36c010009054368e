#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector.h"

#include <engine/excludednodes.h>

namespace Tamrix {

/// Whether the sunlight is the colour as given, or that colour as the air leaves it, with a darker rim if textured.
enum class SunColorMode { DIRECT = 0, REALISTIC = 1, REALISTIC_TEXTURED = 2 };

/// What a sky needs to know of the sun.
struct SunParamsSharedWithSky {
    bool active = false;
    SunColorMode colorMode = SunColorMode::REALISTIC;

    /// Towards the sun.
    Dir direction = Dir::UNIT_Z;
    Dir secondDirection = Dir::UNIT_Z;

    /// In linear sRGB. White is as bright as the real sun: at the zenith, or if realistic, wherever this one stands.
    Rgb color = Rgb(1.f, 1.f, 1.f, 1.f);
};

/// The sun as a light source: a small disk of light at an infinite distance.
struct TAMRIXCORE_API Sun : SunParamsSharedWithSky {
    /// In radians.
    static constexpr float PROJECTED_HALF_ANGLE = 0.00465f;

    /// Of the real sun at the zenith of a clear sky, at 683 lux to the unit.
    static constexpr float ZENITH_IRRADIANCE = 160.f;

    /// Widens the disk and so softens the shadows; the total of its light stays the same.
    float sizeMultiplier = 1.f;

    bool visibleDirectly = true;
    bool visibleInReflections = true;
    bool visibleInRefractions = true;
    float turbidity = 2.5f;
    ExcludedNodes excludedNodes;

    /// On a surface that faces it, in linear sRGB.
    Rgb getIrradiance() const;

    /// The sine of the angle between the middle of the disk and its rim.
    float getDiskRadius() const;

    /// The disk's radiance over its mean, from 0 in the middle to 1 at the rim. Only a textured disk is uneven.
    Rgb getDiskPattern(float distanceFromMiddle) const;
};

/// The radiance of the disk in linear sRGB, averaged over that many points of it.
TAMRIXCORE_API Rgb getAverageSunLuminance(const Sun& sun, int sampleCount);

} // namespace Tamrix
