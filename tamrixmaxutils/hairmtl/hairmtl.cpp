#include "tamrixmaxutils/hairmtl/hairmtl.h"

#include "tamrixmaxutils/framework/postload.h"

namespace Tamrix {

namespace {

using Param = HairMtlParam;

// What the viewports' simple highlight makes of the hair's reflection.
constexpr float MIN_SHININESS = 0.01f;
constexpr float MIN_HIGHLIGHT_GLOSSINESS = 0.05f;
constexpr float MAX_HIGHLIGHT_STRENGTH = 10.f;
constexpr float FULLY_REFLECTIVE_IOR = 16.f;

// Even clear hair must remain to be seen in the viewports.
constexpr float MAX_VIEWPORT_TRANSPARENCY = 0.99f;
constexpr float VIEWPORT_TRANSPARENCY_SCALE = 0.9f;

// Older blocks than this are converted as the oldest, and so are newer ones than the last that was saved.
constexpr DWORD FIRST_KNOWN_VERSION = 20170511;
constexpr DWORD LAST_KNOWN_VERSION = 20170613;
/// The first version that stores the colourless glossiness rather than its roughness.
constexpr DWORD FIRST_GLOSSINESS_VERSION = 20170513;

} // namespace

Color HairMtl::GetDiffuse(int, BOOL) {
    return getLeveledColor(Param::COLOR_DIFFUSE, Param::LEVEL_DIFFUSE, now());
}

Color HairMtl::GetSpecular(int, BOOL) {
    return getLeveledColor(Param::COLOR_TINT, Param::LEVEL_TINT, now());
}

float HairMtl::GetShininess(int, BOOL) {
    return std::max(pblock->GetFloat(Param::GLOSSINESS, now()), MIN_SHININESS);
}

float HairMtl::GetShinStr(int, BOOL) {
    const float reflectivity = std::min(pblock->GetFloat(Param::IOR, now()) / FULLY_REFLECTIVE_IOR, 1.f);
    return std::max(MIN_HIGHLIGHT_GLOSSINESS, pblock->GetFloat(Param::GLOSSINESS, now())) * MAX_HIGHLIGHT_STRENGTH *
           reflectivity;
}

float HairMtl::GetXParency(int, BOOL) {
    return VIEWPORT_TRANSPARENCY_SCALE * std::min(MAX_VIEWPORT_TRANSPARENCY, getTransparency(now()));
}

void HairMtl::SetDiffuse(const Color color, const TimeValue t) {
    pblock->SetValue(Param::COLOR_DIFFUSE, t, color);
    pblock->SetValue(Param::LEVEL_DIFFUSE, t, 1.f);
}

ULONG HairMtl::LocalRequirements(int) {
    constexpr ULONG ALWAYS = MTLREQ_2SIDE | MTLREQ_TRANSP | MTLREQ_BUMPUV | MTLREQ_BGCOL | MTLREQ_PHONG;
    // A tint that is not black counts as transparent, whatever the opacity: light passes through the fibres.
    return getTransparency(0) > 0.f ? ALWAYS | MTLREQ_TRANSP_IN_VP : ALWAYS;
}

IOResult HairMtl::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldHairMtl);
    return SlotTableMtlTemplate::Load(load);
}

ViewportMaps HairMtl::getViewportMaps(const TimeValue t) const {
    return {
        .diffuse = ViewportMap::ofSlot(*pblock, HairSlot::TINT, Param::COLOR_TINT, Param::LEVEL_TINT, t),
        .opacity = ViewportMap::ofSlot(*pblock, HairSlot::OPACITY, Param::COLOR_OPACITY, Param::LEVEL_OPACITY, t),
    };
}

float HairMtl::getTransparency(const TimeValue t) const {
    return 1.f - meanOf(getLeveledColor(Param::COLOR_OPACITY, Param::LEVEL_OPACITY, t)) +
           meanOf(getLeveledColor(Param::COLOR_TINT, Param::LEVEL_TINT, t));
}

void convertOldHairMtl(IParamBlock2& block, DWORD savedVersion) {
    if (savedVersion < FIRST_KNOWN_VERSION || savedVersion > LAST_KNOWN_VERSION) {
        savedVersion = FIRST_KNOWN_VERSION;
    }
    if (savedVersion < FIRST_GLOSSINESS_VERSION) {
        block.SetValue(Param::COLORLESS_GLOSSINESS, 0, 1.f - block.GetFloat(Param::COLORLESS_GLOSSINESS, 0));
    }
}

} // namespace Tamrix
