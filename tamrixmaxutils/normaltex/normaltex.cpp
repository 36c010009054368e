#include "tamrixmaxutils/normaltex/normaltex.h"

#include "tamrixlib/math/float4.h"
#include "tamrixmaxshared/gamma.h"

#include <host/shadecontext.h>

#include <cmath>

namespace Tamrix {

namespace {

using Param = NormalTexParam;

/// The flat normal, encoded as a colour; transparent, so that a material can tell that no image is there.
const AColor FLAT_NORMAL_COLOR(0.5f, 0.5f, 1.f, 0.f);
/// The additional bump enters at a quarter, as the whole perturbation leaves at four times the change of the normal.
constexpr float BUMP_SCALE = 0.25f;
constexpr float PERTURBATION_SCALE = 4.f;

Point3 decodeNormal(const AColor& color) {
    return {2.f * color.r - 1.f, 2.f * color.g - 1.f, 2.f * color.b - 1.f};
}

} // namespace

void NormalTex::updateImpl(const TimeValue t, Interval& valid) {
    normalMap = pblock->GetTexmap(Param::NORMAL_MAP, t);
    multiplier = pblock->GetFloat(Param::MULTIPLIER, t);
    inputGammaExponent = pblock->GetInt(Param::ADD_GAMMA, t) ? 1.f / Utils::getFileInGamma() : 1.f;
    flipGreen = pblock->GetInt(Param::FLIP_GREEN, t) != 0;
    flipRed = pblock->GetInt(Param::FLIP_RED, t) != 0;
    swapRedGreen = pblock->GetInt(Param::SWAP_RED_GREEN, t) != 0;
    if (normalMap) {
        mapChannel = normalMap->GetMapChannel();
        normalMap->Update(t, valid);
    }
    additionalBump = nullptr;
    additionalBumpStrength = pblock->GetFloat(Param::ADDITIONAL_BUMP_STRENGTH, t);
    if (std::abs(additionalBumpStrength) > 0.f && pblock->GetInt(Param::ADDITIONAL_BUMP_ON, t)) {
        additionalBump = pblock->GetTexmap(Param::ADDITIONAL_BUMP, t);
    }
    // A new map has no bump map yet.
    if (additionalBump) {
        additionalBump->Update(t, valid);
    }
    gammaCheckPending = true;
    pblock->GetDesc()->InvalidateUI(*pblock, -1);
}

void NormalTex::cloneDataFrom(const NormalTex& source) {
    normalMap = source.normalMap ? pblock->GetTexmap(Param::NORMAL_MAP, 0) : nullptr;
    multiplier = source.multiplier;
    mapChannel = source.mapChannel;
    gammaWarning = source.gammaWarning;
    flipRed = source.flipRed;
    flipGreen = source.flipGreen;
    swapRedGreen = source.swapRedGreen;
    inputGammaExponent = source.inputGammaExponent;
    additionalBump = source.additionalBump ? pblock->GetTexmap(Param::ADDITIONAL_BUMP, 0) : nullptr;
    additionalBumpStrength = source.additionalBumpStrength;
}

bool NormalTex::showsGammaWarning(const TimeValue t) {
    if (gammaCheckPending.exchange(false)) {
        gammaWarning = Utils::checkNormalMapGamma(this, t);
    }
    return gammaWarning;
}

AColor NormalTex::decode(ShadeContext& context) const {
    AColor color = normalMap->EvalColor(context);
    if (inputGammaExponent != 1.f) {
        const Float4 corrected = powApprox(Float4(color.r, color.g, color.b, color.a), Float4(inputGammaExponent));
        color = AColor(corrected.x, corrected.y, corrected.z, corrected.w);
    }
    if (flipRed) {
        color.r = 1.f - color.r;
    }
    if (flipGreen) {
        color.g = 1.f - color.g;
    }
    if (swapRedGreen) {
        std::swap(color.r, color.g);
    }
    return color;
}

AColor NormalTex::EvalColor(ShadeContext& context) {
    if (!normalMap) {
        return FLAT_NORMAL_COLOR;
    }
    const Point3 flat(0.f, 0.f, 1.f);
    const Point3 scaled = (decodeNormal(decode(context)) - flat) * multiplier + flat;
    return {(scaled.x + 1.f) / 2.f, (scaled.y + 1.f) / 2.f, (scaled.z + 1.f) / 2.f, 1.f};
}

float NormalTex::EvalMono(ShadeContext& context) {
    return normalMap ? normalMap->EvalMono(context) : 0.f;
}

Point3 NormalTex::EvalNormalPerturb(ShadeContext& context) {
    const Point3 bumpTerm =
        additionalBump ? additionalBump->EvalNormalPerturb(context) * (BUMP_SCALE * additionalBumpStrength) : Point3();
    const Point3 normal = context.Normal();
    Point3 normalTerm;
    if (normalMap) {
        const Point3 decoded = decodeNormal(decode(context));
        const Point3 unit = decoded / decoded.Length();
        if (std::isfinite(unit.x) && std::isfinite(unit.y) && std::isfinite(unit.z)) {
            Point3 basis[3] = {};
            // A context without the two vectors has them among its derivatives.
            if (!context.BumpBasisVectors(basis, AXIS_UV, mapChannel)) {
                context.DPdUVW(basis, mapChannel);
            }
            const Point3 bent = basis[0] * unit.x - basis[1] * unit.y + normal * unit.z;
            normalTerm = (bent / bent.Length() - normal) * multiplier;
        }
    }
    const Point3 bumped = normal + bumpTerm;
    // A bump that cancels the normal leaves nothing to normalise.
    const float squaredLength = bumped.LengthSquared();
    const Point3 base = squaredLength > 0.f ? bumped / std::sqrt(squaredLength) : bumped;
    return (base + normalTerm - normal) * PERTURBATION_SCALE;
}

} // namespace Tamrix
