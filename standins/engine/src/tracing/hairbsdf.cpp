#include "standins/engine/src/tracing/hairbsdf.h"

#include "tamrixlib/math/scalar.h"

#include <engine/fresnelshader.h>

namespace Tamrix::Engine {
namespace {

// The absorption per unit concentration of the two pigments (Chiang et al. 2016, after Donner and Jensen).
constexpr Rgb EUMELANIN_ABSORPTION(0.419f, 0.697f, 1.37f);
constexpr Rgb PHEOMELANIN_ABSORPTION(0.187f, 0.4f, 1.05f);

constexpr float SQRT_PI_OVER_8 = 0.626657069f;

float safeSqrt(const float x) {
    return std::sqrt(std::max(x, 0.f));
}

float safeAsin(const float x) {
    return std::asin(std::clamp(x, -1.f, 1.f));
}

/// Beyond this, the logarithm of the Bessel function below is taken from its asymptotic expansion.
constexpr float MAX_SERIES_ARGUMENT = 12.f;

/// The modified Bessel function of the first kind and order 0, by its series. Its terms grow up to about the x / 2-th,
/// so at the largest argument that it is summed for, a float needs some thirty of them.
float besselI0(const float x) {
    float value = 0.f;
    float term = 1.f;
    const float quarterSquare = x * x / 4.f;
    for (int i = 0; i < 64 && term > value * 1e-8f; ++i) {
        value += term;
        term *= quarterSquare / float((i + 1) * (i + 1));
    }
    return value;
}

float logBesselI0(const float x) {
    if (x > MAX_SERIES_ARGUMENT) {
        return x + 0.5f * (-std::log(2.f * PI) + std::log(1.f / x) + 1.f / (8.f * x));
    }
    return std::log(besselI0(x));
}

/// The longitudinal scattering of a lobe of this variance.
float evalLongitudinal(const float cosThetaI, const float cosThetaO, const float sinThetaI, const float sinThetaO,
                       const float variance) {
    const float a = cosThetaI * cosThetaO / variance;
    const float b = sinThetaI * sinThetaO / variance;
    if (variance <= 0.1f) {
        return std::exp(logBesselI0(a) - b - 1.f / variance + 0.6931f + std::log(1.f / (2.f * variance)));
    }
    return std::exp(-b) * besselI0(a) / (std::sinh(1.f / variance) * 2.f * variance);
}

float logistic(float x, const float s) {
    x = std::fabs(x);
    return std::exp(-x / s) / (s * sqr(1.f + std::exp(-x / s)));
}

float logisticCdf(const float x, const float s) {
    return 1.f / (1.f + std::exp(-x / s));
}

float trimmedLogistic(const float x, const float s) {
    return logistic(x, s) / (logisticCdf(PI, s) - logisticCdf(-PI, s));
}

float sampleTrimmedLogistic(const float u, const float s) {
    const float k = logisticCdf(PI, s) - logisticCdf(-PI, s);
    const float x = -s * std::log(1.f / (u * k + logisticCdf(-PI, s)) - 1.f);
    return std::clamp(x, -PI, PI);
}

/// The azimuth towards which lobe p leaves.
float getExitAzimuth(const int p, const float gammaO, const float gammaT) {
    return 2.f * float(p) * gammaT - 2.f * gammaO + float(p) * PI;
}

float evalAzimuthal(const float phi, const int p, const float s, const float gammaO, const float gammaT) {
    float difference = phi - getExitAzimuth(p, gammaO, gammaT);
    while (difference > PI) {
        difference -= 2.f * PI;
    }
    while (difference < -PI) {
        difference += 2.f * PI;
    }
    return trimmedLogistic(difference, s);
}

/// Of a direction in the fibre's frame: the sine and cosine of its angle to the normal plane, and its azimuth.
struct Angles {
    float sinTheta;
    float cosTheta;
    float phi;
};

Angles anglesOf(const Dir& direction) {
    return {direction.x, safeSqrt(1.f - sqr(direction.x)), std::atan2(direction.z, direction.y)};
}

} // namespace

HairBsdf::HairBsdf(const FibreLook& look, const float offset)
    : look(look), offset(std::clamp(offset, -1.f, 1.f)), gammaO(safeAsin(this->offset)) {
    const auto varianceOf = [](const float roughness) {
        const float b = std::clamp(roughness, 0.01f, 1.f);
        return sqr(0.726f * b + 0.812f * sqr(b) + 3.7f * std::pow(b, 20.f));
    };
    variances[0] = varianceOf(look.colorlessRoughness);
    variances[1] = 0.25f * varianceOf(look.roughness);
    variances[2] = 4.f * varianceOf(look.roughness);
    variances[3] = variances[2];
    const float s = std::clamp(look.softness, 0.01f, 1.f);
    logisticScale = SQRT_PI_OVER_8 * (0.265f * s + 1.194f * sqr(s) + 5.372f * std::pow(s, 22.f));

    // The tilts of the three lobes are -2, 1 and 4 times that of the scales.
    sinTilts[0] = std::sin(look.scaleTilt);
    cosTilts[0] = safeSqrt(1.f - sqr(sinTilts[0]));
    for (int i = 1; i < 3; ++i) {
        sinTilts[i] = 2.f * cosTilts[i - 1] * sinTilts[i - 1];
        cosTilts[i] = sqr(cosTilts[i - 1]) - sqr(sinTilts[i - 1]);
    }
}

std::pair<float, float> HairBsdf::tilt(const int lobe, const float sinThetaO, const float cosThetaO) const {
    switch (lobe) {
    case 0:
        return {sinThetaO * cosTilts[1] - cosThetaO * sinTilts[1],
                std::fabs(cosThetaO * cosTilts[1] + sinThetaO * sinTilts[1])};
    case 1:
        return {sinThetaO * cosTilts[0] + cosThetaO * sinTilts[0],
                std::fabs(cosThetaO * cosTilts[0] - sinThetaO * sinTilts[0])};
    case 2:
        return {sinThetaO * cosTilts[2] + cosThetaO * sinTilts[2],
                std::fabs(cosThetaO * cosTilts[2] - sinThetaO * sinTilts[2])};
    default:
        return {sinThetaO, cosThetaO};
    }
}

float HairBsdf::getGammaT(const float sinThetaO, const float cosThetaO) const {
    const float etaPerpendicular = safeSqrt(sqr(look.ior) - sqr(sinThetaO)) / std::max(cosThetaO, 1e-4f);
    return safeAsin(offset / etaPerpendicular);
}

void HairBsdf::getAttenuations(const float cosThetaO, const float sinThetaO, Rgb (&attenuations)[LOBE_COUNT]) const {
    const float sinThetaT = sinThetaO / look.ior;
    const float cosThetaT = safeSqrt(1.f - sqr(sinThetaT));
    const float cosGammaT = std::cos(getGammaT(sinThetaO, cosThetaO));
    const float length = 2.f * cosGammaT / std::max(cosThetaT, 1e-4f);
    const Rgb transmittance = mapLanes(look.absorption, [length](const float a) { return std::exp(-a * length); });

    const float fresnel = FresnelShader{look.ior}.eval(cosThetaO * std::cos(gammaO));
    attenuations[0] = Rgb(fresnel);
    attenuations[1] = transmittance * sqr(1.f - fresnel);
    attenuations[2] = attenuations[1] * transmittance * fresnel;
    // All further bounces, summed as a geometric series.
    attenuations[3] = attenuations[2] * transmittance * fresnel /
                      mapLanes(Rgb::WHITE - transmittance * fresnel, [](const float x) { return std::max(x, 1e-4f); });
    attenuations[0] *= look.colorlessTint;
    attenuations[1] *= look.transmissionTint;
    attenuations[2] *= look.coloredTint;
    attenuations[3] *= look.coloredTint;
}

void HairBsdf::getLobePdfs(const float cosThetaO, const float sinThetaO, float (&pdfs)[LOBE_COUNT]) const {
    Rgb attenuations[LOBE_COUNT];
    getAttenuations(cosThetaO, sinThetaO, attenuations);
    float total = 0.f;
    for (int p = 0; p < LOBE_COUNT; ++p) {
        pdfs[p] = std::max(average(attenuations[p]), 0.f);
        total += pdfs[p];
    }
    for (float& pdf : pdfs) {
        pdf = total > 0.f ? pdf / total : 1.f / LOBE_COUNT;
    }
}

Rgb HairBsdf::eval(const Dir& toViewer, const Dir& toLight) const {
    const Angles o = anglesOf(toViewer);
    const Angles i = anglesOf(toLight);
    const float gammaT = getGammaT(o.sinTheta, o.cosTheta);
    Rgb attenuations[LOBE_COUNT];
    getAttenuations(o.cosTheta, o.sinTheta, attenuations);

    const float phi = i.phi - o.phi;
    Rgb total;
    for (int p = 0; p < 3; ++p) {
        const auto [sinThetaOp, cosThetaOp] = tilt(p, o.sinTheta, o.cosTheta);
        total += attenuations[p] * (evalLongitudinal(i.cosTheta, cosThetaOp, i.sinTheta, sinThetaOp, variances[p]) *
                                    evalAzimuthal(phi, p, logisticScale, gammaO, gammaT));
    }
    total +=
        attenuations[3] * (evalLongitudinal(i.cosTheta, o.cosTheta, i.sinTheta, o.sinTheta, variances[3]) / (2.f * PI));
    return isFinite(total) ? total : Rgb::BLACK;
}

float HairBsdf::getPdf(const Dir& toViewer, const Dir& toLight) const {
    const Angles o = anglesOf(toViewer);
    const Angles i = anglesOf(toLight);
    const float gammaT = getGammaT(o.sinTheta, o.cosTheta);
    float lobePdfs[LOBE_COUNT];
    getLobePdfs(o.cosTheta, o.sinTheta, lobePdfs);

    const float phi = i.phi - o.phi;
    float pdf = 0.f;
    for (int p = 0; p < 3; ++p) {
        const auto [sinThetaOp, cosThetaOp] = tilt(p, o.sinTheta, o.cosTheta);
        pdf += lobePdfs[p] * evalLongitudinal(i.cosTheta, cosThetaOp, i.sinTheta, sinThetaOp, variances[p]) *
               evalAzimuthal(phi, p, logisticScale, gammaO, gammaT);
    }
    pdf += lobePdfs[3] * evalLongitudinal(i.cosTheta, o.cosTheta, i.sinTheta, o.sinTheta, variances[3]) / (2.f * PI);
    return std::isfinite(pdf) ? pdf : 0.f;
}

Dir HairBsdf::sample(const Dir& toViewer, Vector2 first, const Vector2 second) const {
    const Angles o = anglesOf(toViewer);
    float lobePdfs[LOBE_COUNT];
    getLobePdfs(o.cosTheta, o.sinTheta, lobePdfs);
    int p = 0;
    while (p < LOBE_COUNT - 1 && first.x >= lobePdfs[p]) {
        first.x -= lobePdfs[p];
        ++p;
    }

    const auto [sinThetaOp, cosThetaOp] = tilt(p, o.sinTheta, o.cosTheta);
    const float u = std::max(second.x, 1e-5f);
    const float cosTheta = 1.f + variances[p] * std::log(u + (1.f - u) * std::exp(-2.f / variances[p]));
    const float sinTheta = safeSqrt(1.f - sqr(cosTheta));
    const float cosPhi = std::cos(2.f * PI * second.y);
    const float sinThetaI = std::clamp(-cosTheta * sinThetaOp + sinTheta * cosPhi * cosThetaOp, -1.f, 1.f);
    const float cosThetaI = safeSqrt(1.f - sqr(sinThetaI));

    const float gammaT = getGammaT(o.sinTheta, o.cosTheta);
    const float turn = p < LOBE_COUNT - 1
                           ? getExitAzimuth(p, gammaO, gammaT) + sampleTrimmedLogistic(first.y, logisticScale)
                           : 2.f * PI * first.y;
    const float phiI = o.phi + turn;
    return {sinThetaI, cosThetaI * std::cos(phiI), cosThetaI * std::sin(phiI)};
}

std::pair<Rgb, Rgb> HairBsdf::getAlbedos(const Dir& toViewer) const {
    const Angles o = anglesOf(toViewer);
    Rgb attenuations[LOBE_COUNT];
    getAttenuations(o.cosTheta, o.sinTheta, attenuations);
    return {attenuations[0] + attenuations[2], attenuations[1] + attenuations[3]};
}

Rgb getPigmentAbsorption(const float eumelanin, const float pheomelanin) {
    return EUMELANIN_ABSORPTION * eumelanin + PHEOMELANIN_ABSORPTION * pheomelanin;
}

} // namespace Tamrix::Engine
