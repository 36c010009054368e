#pragma once

#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector2.h"

namespace Tamrix::Engine {

/// What a fibre is made of at one point, as the hair material's maps give it.
struct FibreLook {
    /// Per unit of the fibre's radius, in wide-gamut RGB.
    Rgb absorption;
    float ior = 1.55f;
    /// Longitudinal roughness of the coloured lobes, and of the colourless one.
    float roughness = 0.5f;
    float colorlessRoughness = 0.5f;
    /// Azimuthal roughness.
    float softness = 1.f;
    /// The tilt of the scales, in radians.
    float scaleTilt = 0.f;
    Rgb colorlessTint = Rgb::WHITE;
    Rgb coloredTint = Rgb::WHITE;
    Rgb transmissionTint = Rgb::WHITE;
};

/// The far-field scattering of a rough dielectric cylinder that absorbs inside: the reflection off its surface (R),
/// the light that passes through (TT), the light reflected once inside (TRT) and the rest. After Chiang, Bitterli,
/// Tappan and Burley, "A Practical and Controllable Hair and Fur Model for Production Path Tracing", 2016.
class HairBsdf {
public:
    /// `offset` is where the ray meets the fibre across its width, from -1 to 1.
    HairBsdf(const FibreLook& look, float offset);

    /// In the frame of the fibre: X along it. The result is the BSDF times the cosine, as everywhere in the engine.
    Rgb eval(const Dir& toViewer, const Dir& toLight) const;
    float getPdf(const Dir& toViewer, const Dir& toLight) const;
    /// Four numbers from 0 to 1.
    Dir sample(const Dir& toViewer, Vector2 first, Vector2 second) const;

    /// The share of the light that the surface reflects, and that which passes on through the fibre, towards a viewer.
    std::pair<Rgb, Rgb> getAlbedos(const Dir& toViewer) const;

private:
    static constexpr int LOBE_COUNT = 4;

    void getAttenuations(float cosThetaO, float sinThetaO, Rgb (&attenuations)[LOBE_COUNT]) const;
    void getLobePdfs(float cosThetaO, float sinThetaO, float (&pdfs)[LOBE_COUNT]) const;
    /// Of the viewer's direction, rotated by the tilt of the scales for each of the three lobes.
    std::pair<float, float> tilt(int lobe, float sinThetaO, float cosThetaO) const;
    float getGammaT(float sinThetaO, float cosThetaO) const;

    FibreLook look;
    float offset;
    float gammaO;
    float variances[LOBE_COUNT];
    float logisticScale;
    float sinTilts[3];
    float cosTilts[3];
};

/// Absorption per unit radius of hair with this much pigment, as Chiang and his co-authors fitted it.
Rgb getPigmentAbsorption(float eumelanin, float pheomelanin);

} // namespace Tamrix::Engine
