#include "standins/engine/src/records/photometry.h"
#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/io/xmlwriter.h"

#include <engine/skyshader.h>

namespace Tamrix {
namespace {

// The numbers of the tables and of getZenithLuminance are from the appendix of Preetham, Shirley and Smits, "A
// Practical Analytic Model for Daylight".

enum { LUMINANCE, CHROMA_X, CHROMA_Y };

/// Each of the five coefficients of a distribution is a line over the turbidity: its slope, then its offset.
constexpr float PEREZ_LINES[3][5][2] = {
    {{0.1787f, -1.4630f}, {-0.3554f, 0.4275f}, {-0.0227f, 5.3251f}, {0.1206f, -2.5771f}, {-0.0670f, 0.3703f}},
    {{-0.0193f, -0.2592f}, {-0.0665f, 0.0008f}, {-0.0004f, 0.2125f}, {-0.0641f, -0.8989f}, {-0.0033f, 0.0452f}},
    {{-0.0167f, -0.2608f}, {-0.0950f, 0.0092f}, {-0.0079f, 0.2102f}, {-0.0441f, -1.6537f}, {-0.0109f, 0.0529f}},
};

/// Rows go by the power of the turbidity and columns by that of the sun's zenith angle, the highest first.
using ChromaPolynomial = float[3][4];
constexpr ChromaPolynomial ZENITH_X = {{0.00166f, -0.00375f, 0.00209f, 0.f},
                                       {-0.02903f, 0.06377f, -0.03202f, 0.00394f},
                                       {0.11693f, -0.21196f, 0.06052f, 0.25886f}};
constexpr ChromaPolynomial ZENITH_Y = {{0.00275f, -0.00610f, 0.00317f, 0.f},
                                       {-0.04214f, 0.08970f, -0.04153f, 0.00516f},
                                       {0.15346f, -0.26756f, 0.06670f, 0.26688f}};

/// The model was fitted from here up. Below, its horizon grows brighter without bound.
constexpr float MIN_LUMINANCE_TURBIDITY = 2.f;
constexpr float MAX_TURBIDITY = 10.f;

constexpr float RADIANCE_PER_KILOCANDELA = 1000.f / Engine::LUMENS_PER_WATT;

float getZenithLuminance(const float turbidity, const float sunAngle) {
    const float chi = (4.f / 9.f - turbidity / 120.f) * (PI - 2.f * sunAngle);
    return (4.0453f * turbidity - 4.9710f) * std::tan(chi) - 0.2155f * turbidity + 2.4192f;
}

float getZenithChroma(const ChromaPolynomial& polynomial, const float turbidity, const float sunAngle) {
    float chroma = 0.f;
    for (const auto& row : polynomial) {
        chroma = chroma * turbidity + ((row[0] * sunAngle + row[1]) * sunAngle + row[2]) * sunAngle + row[3];
    }
    return chroma;
}

/// Of length 1, and on the horizon if it was below.
Dir raiseToHorizon(const Dir& direction) {
    const Dir raised(direction.x, direction.y, std::max(direction.z, 0.f));
    return lengthSquared(raised) > 1e-12f ? normalize(raised) : Dir::UNIT_X;
}

float smoothStep(const float from, const float to, const float value) {
    const float x = saturate((value - from) / (to - from));
    return sqr(x) * (3.f - 2.f * x);
}

} // namespace

float SkyShader::Distribution::eval(const float cosZenith, const float angleToSun, const float cosToSun) const {
    const auto [a, b, c, d, e] = coefficients;
    const float gradation = 1.f + a * std::exp(b / std::max(cosZenith, 0.01f));
    return scale * gradation * (1.f + c * std::exp(d * angleToSun) + e * sqr(cosToSun));
}

void SkyShader::init(const SkyParams& skyParams, const SunParamsSharedWithSky& sun) {
    params = skyParams;
    toSun = raiseToHorizon(sun.direction);

    Sun whiteSun;
    whiteSun.direction = toSun;
    const Rgb sunlight = whiteSun.getIrradiance();
    sunTint = sunlight / maxComponent(sunlight);

    const float sunAngle = std::acos(saturate(toSun.z));
    const float hueTurbidity = clamp(params.turbidity, 1.f, MAX_TURBIDITY);
    const float luminanceTurbidity = std::max(hueTurbidity, MIN_LUMINANCE_TURBIDITY);
    const float atZenith[] = {getZenithLuminance(luminanceTurbidity, sunAngle) * RADIANCE_PER_KILOCANDELA,
                              getZenithChroma(ZENITH_X, hueTurbidity, sunAngle),
                              getZenithChroma(ZENITH_Y, hueTurbidity, sunAngle)};
    for (const int quantity : {LUMINANCE, CHROMA_X, CHROMA_Y}) {
        const float turbidity = quantity == LUMINANCE ? luminanceTurbidity : hueTurbidity;
        Distribution& distribution = distributions[quantity] = {.scale = 1.f};
        for (std::size_t i = 0; i < distribution.coefficients.size(); ++i) {
            distribution.coefficients[i] = PEREZ_LINES[quantity][i][0] * turbidity + PEREZ_LINES[quantity][i][1];
        }
        distribution.scale = atZenith[quantity] / distribution.eval(1.f, sunAngle, toSun.z);
    }
    ground = params.affectGround ? params.groundColor * getWhiteGroundRadiance() : params.groundColor;
}

Rgb SkyShader::evalSky(const Dir& direction) const {
    // The blur reaches a little way up too, as the haze over distant land does.
    constexpr float SHARE_ABOVE = 0.1f;
    const Dir view = normalize(direction);
    const float blur = std::max(params.horizonBlur, 1e-6f);
    const float skyShare = smoothStep(-blur, SHARE_ABOVE * blur, view.z);
    return skyShare > 0.f ? lerp(ground, evalAboveHorizon(raiseToHorizon(view)), skyShare) : ground;
}

Rgb SkyShader::evalAboveHorizon(const Dir& direction) const {
    const float cosToSun = clamp(dot(direction, toSun), -1.f, 1.f);
    switch (params.model) {
    case SkyModel::PREETHAM:
        return evalPerez(direction.z, direction.z, cosToSun) * params.intensity;
    case SkyModel::MORV_FAKE:
        return evalMorvFake(direction.z, cosToSun) * params.intensity;
    default:
        return evalHosekWilkie(direction.z, cosToSun) * params.intensity;
    }
}

Rgb SkyShader::evalPerez(const float cosZenith, const float cosZenithOfHue, const float cosToSun) const {
    const float angleToSun = std::acos(cosToSun);
    const float luminance = distributions[LUMINANCE].eval(cosZenith, angleToSun, cosToSun);
    if (!(luminance > 0.f)) {
        return Rgb::BLACK;
    }
    const float x = distributions[CHROMA_X].eval(cosZenithOfHue, angleToSun, cosToSun);
    const float y = distributions[CHROMA_Y].eval(cosZenithOfHue, angleToSun, cosToSun);
    return max(TM_XYZ_TO_LIN_RGB.transformPoint(Rgb(x, y, 1.f - x - y) * (luminance / y)), Rgb::BLACK);
}

/// An approximation: Preetham's sky, changed in the three ways in which that of Hosek and Wilkie most differs from it.
Rgb SkyShader::evalHosekWilkie(const float cosZenith, const float cosToSun) const {
    // Under a high sun the horizon stays pale blue, where Preetham's turns pink.
    constexpr float HUE_LIFT_UNDER_ZENITH_SUN = 0.2f;
    const float hueLift = HUE_LIFT_UNDER_ZENITH_SUN * std::sqrt(toSun.z);
    const Rgb sky = evalPerez(cosZenith, lerp(hueLift, 1.f, cosZenith), cosToSun);

    // Haze scatters forwards, into a narrow aureole. The Henyey-Greenstein lobe is scaled to a peak of 1.
    constexpr float ANISOTROPY = 0.9f;
    constexpr float AUREOLE_PER_TURBIDITY = 0.4f;
    const float spread = sqr(1.f - ANISOTROPY) / (1.f + sqr(ANISOTROPY) - 2.f * ANISOTROPY * cosToSun);
    const Rgb aureole =
        sunTint * (average(sky) * AUREOLE_PER_TURBIDITY * params.turbidity * spread * std::sqrt(spread));

    // As the sun sinks below this height, the sky darkens to this share of its brightness.
    constexpr float DUSK_SUN_HEIGHT = 0.35f;
    constexpr float SHARE_AT_SUNSET = 0.35f;
    const float dusk = lerp(SHARE_AT_SUNSET, 1.f, smoothStep(0.f, DUSK_SUN_HEIGHT, toSun.z));
    return (sky + aureole) * dusk;
}

Rgb SkyShader::evalMorvFake(const float cosZenith, const float cosToSun) const {
    // Makes the default colours about as bright as the physical skies.
    constexpr float RADIANCE_OF_WHITE = 32.f;
    // How tightly the disk and the glow beside it gather around the sun.
    constexpr float DISK_SHARPNESS = 200.f;
    constexpr float SIDE_SHARPNESS = 4.f;
    const float nearness = (1.f + cosToSun) / 2.f;
    const Rgb gradient = lerp(params.horizonColor, params.zenithColor, std::sqrt(cosZenith));
    const float glow = params.sundiskAmount * std::pow(nearness, DISK_SHARPNESS) +
                       params.sunsideAmount * std::pow(nearness, SIDE_SHARPNESS);
    return (gradient + sunTint * glow) * RADIANCE_OF_WHITE;
}

Rgb SkyShader::getWhiteGroundRadiance() const {
    // A sunflower's spiral, lifted from the disk, is spread over the sky by the cosine.
    constexpr int SAMPLE_COUNT = 512;
    constexpr float GOLDEN_ANGLE = 2.39996323f;
    Rgb total;
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        const float area = (float(i) + 0.5f) / SAMPLE_COUNT;
        const float radius = std::sqrt(area);
        const float angle = GOLDEN_ANGLE * float(i);
        total += evalAboveHorizon({radius * std::cos(angle), radius * std::sin(angle), std::sqrt(1.f - area)});
    }
    return total / float(SAMPLE_COUNT);
}

XmlWriterNode SkyShader::exportMap() const {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"Sky");
    element.addChild(u"model", int(params.model));
    element.addChild(u"intensity", params.intensity);
    element.addChild(u"turbidity", params.turbidity);
    element.addChild(u"horizonBlur", params.horizonBlur);
    element.addChild(u"groundColor", params.groundColor);
    element.addChild(u"affectGround", params.affectGround);
    element.addChild(u"zenithColor", params.zenithColor);
    element.addChild(u"horizonColor", params.horizonColor);
    element.addChild(u"sundiskAmount", params.sundiskAmount);
    element.addChild(u"sunsideAmount", params.sunsideAmount);
    element.addChild(u"sunDirection", toSun);
    return element;
}

} // namespace Tamrix
