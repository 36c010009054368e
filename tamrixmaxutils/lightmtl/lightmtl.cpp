#include "tamrixmaxutils/lightmtl/lightmtl.h"

#include "tamrixmaxshared/colorcorrection.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/postload.h"

namespace Tamrix {

namespace {

using Param = LightMtlParam;

/// The versions that need no conversion; one above them is converted as an old one.
constexpr DWORD LAST_KNOWN_VERSION = LIGHT_MTL_BLOCK_VERSION + 100;

/// Below this the light has no colour left to keep, and the intensity takes the whole multiplier.
constexpr float MIN_PEAK = 1e-6f;

} // namespace

Color LightMtl::GetSelfIllumColor(int, BOOL) {
    if (hasViewportTexture(ISimpleMaterial::UsageDiffuse)) {
        return {};
    }
    return pblock->GetColor(Param::COLOR, now()) * std::max(pblock->GetFloat(Param::INTENSITY, now()), 0.f);
}

ULONG LightMtl::LocalRequirements(int) {
    return pblock->GetInt(Param::DISPLAY_WIRE, now()) ? MTLREQ_WIRE : 0;
}

IOResult LightMtl::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldLightMtl);
    return DisplayMtlTemplate::Load(load);
}

void LightMtl::bakeLightMix(const Rgb& color, const float multiplier) {
    const TimeValue t = now();
    const float intensity = pblock->GetFloat(Param::INTENSITY, t);
    const Rgb tinted = color * toRgb(pblock->GetColor(Param::COLOR, t));
    const Rgb emitted = tinted * (multiplier * intensity);
    const float peak = maxComponent(emitted);
    const bool shines = peak > MIN_PEAK;
    pblock->SetValue(Param::COLOR, t, toColor(shines ? emitted / peak : tinted));
    pblock->SetValue(Param::INTENSITY, t, shines ? peak : intensity * multiplier);
    Texmap* const map = pblock->GetTexmap(Param::TEXMAP, t);
    if (map && pblock->GetInt(Param::TEXMAP_ON, t)) {
        // The map takes the place of the colour, so it alone has to keep what the intensity no longer gives.
        const float factor = shines ? multiplier * intensity / peak : 1.f;
        pblock->SetValue(Param::TEXMAP, t, Utils::wrapInColorCorrect(map, color, factor));
    }
}

ViewportMaps LightMtl::getViewportMaps(const TimeValue t) const {
    const auto enabled = [&](const ParamID map, const ParamID on) {
        return pblock->GetInt(on, t) ? pblock->GetTexmap(map, t) : nullptr;
    };
    return {
        .diffuse = {.map = enabled(Param::TEXMAP, Param::TEXMAP_ON), .scale = pblock->GetFloat(Param::INTENSITY, t)},
        .opacity = {.map = enabled(Param::OPACITY_TEXMAP, Param::OPACITY_TEXMAP_ON)}};
}

void convertOldLightMtl(IParamBlock2& block, const DWORD savedVersion) {
    if (savedVersion < LIGHT_MTL_BLOCK_VERSION || savedVersion > LAST_KNOWN_VERSION) {
        block.SetValue(Param::LEGACY_MODE, 0, TRUE);
    }
}

} // namespace Tamrix
