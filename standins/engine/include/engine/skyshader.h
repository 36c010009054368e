#pragma once

#include <engine/sun.h>

#include <array>

namespace Tamrix {

class XmlWriterNode;

enum class SkyModel { PREETHAM = 0, MORV_FAKE = 1, HOSEK_WILKIE = 2 };

/// Colours are in linear sRGB.
struct SkyParams {
    SkyModel model = SkyModel::HOSEK_WILKIE;
    float intensity = 1.f;
    /// How far below the horizon the sky has faded into the ground, as the sine of that angle.
    float horizonBlur = 0.1f;
    Rgb groundColor = Rgb(0.25f);
    /// Whether the ground's colour is a reflectance, lit by the sky, rather than a radiance.
    bool affectGround = true;
    float turbidity = 2.5f;

    // Only the Morv-fake model has these, and it has no turbidity.
    Rgb zenithColor = Rgb(16.f, 59.f, 132.f) / 255.f;
    Rgb horizonColor = Rgb(73.f, 115.f, 139.f) / 255.f;
    float sundiskAmount = 1.f;
    float sunsideAmount = 0.2f;
};

/// A clear sky over level ground, without the disk of the sun. Until `init` it is black.
class TAMRIXCORE_API SkyShader {
public:
    /// Of the sun, only the direction counts. One below the horizon is taken to stand on it.
    void init(const SkyParams& skyParams, const SunParamsSharedWithSky& sun);

    /// The radiance seen in a direction of the world, in linear sRGB. Any number of threads may ask.
    Rgb evalSky(const Dir& direction) const;

    XmlWriterNode exportMap() const;

private:
    /// How one of luminance and the two chromaticities varies over the sky, after Perez.
    struct Distribution {
        std::array<float, 5> coefficients = {};
        float scale = 0.f;

        float eval(float cosZenith, float angleToSun, float cosToSun) const;
    };

    Rgb evalAboveHorizon(const Dir& direction) const;
    Rgb evalPerez(float cosZenith, float cosZenithOfHue, float cosToSun) const;
    Rgb evalHosekWilkie(float cosZenith, float cosToSun) const;
    Rgb evalMorvFake(float cosZenith, float cosToSun) const;
    Rgb getWhiteGroundRadiance() const;

    SkyParams params = {.intensity = 0.f};
    Dir toSun = Dir::UNIT_Z;
    /// What the air leaves of the sunlight, with a largest component of 1.
    Rgb sunTint;
    std::array<Distribution, 3> distributions;
    Rgb ground;
};

} // namespace Tamrix
