#include "tamrixmaxutils/mtl/mtl.h"

#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/mtl/oldversions.h"

namespace Tamrix {

namespace {

// What the viewports' simple highlight makes of our reflection.
constexpr float MIN_SHININESS = 0.01f;
constexpr float FULLY_REFLECTIVE_IOR = 16.f;
constexpr float MAX_HIGHLIGHT_STRENGTH = 10.f;
constexpr float MIN_HIGHLIGHT_GLOSSINESS = 0.05f;

// Even the clearest glass must remain to be seen in the viewports.
constexpr float MAX_VIEWPORT_TRANSPARENCY = 0.99f;
constexpr float VIEWPORT_TRANSPARENCY_SCALE = 0.9f;

} // namespace

Color Mtl::GetDiffuse(int, BOOL) {
    return getLeveledColor(MtlParam::COLOR_DIFFUSE, MtlParam::LEVEL_DIFFUSE, now());
}

Color Mtl::GetSpecular(int, BOOL) {
    return getLeveledColor(MtlParam::COLOR_REFLECT, MtlParam::LEVEL_REFLECT, now());
}

float Mtl::GetShininess(int, BOOL) {
    return std::max(pblock->GetFloat(MtlParam::REFLECT_GLOSSINESS, now()), MIN_SHININESS);
}

float Mtl::GetShinStr(int, BOOL) {
    const float reflectivity = std::min(pblock->GetFloat(MtlParam::FRESNEL_IOR, now()) / FULLY_REFLECTIVE_IOR, 1.f);
    return reflectivity * MAX_HIGHLIGHT_STRENGTH *
           std::max(pblock->GetFloat(MtlParam::REFLECT_GLOSSINESS, now()), MIN_HIGHLIGHT_GLOSSINESS);
}

float Mtl::GetXParency(int, BOOL) {
    return VIEWPORT_TRANSPARENCY_SCALE * std::min(getTransparency(now()), MAX_VIEWPORT_TRANSPARENCY);
}

Color Mtl::GetSelfIllumColor(int, BOOL) {
    const float level = std::max(pblock->GetFloat(MtlParam::LEVEL_SELF_ILLUM, now()), 0.f);
    return pblock->GetColor(MtlParam::COLOR_SELF_ILLUM, now()) * level;
}

void Mtl::SetDiffuse(const Color color, const TimeValue t) {
    pblock->SetValue(MtlParam::COLOR_DIFFUSE, t, color);
    pblock->SetValue(MtlParam::LEVEL_DIFFUSE, t, 1.f);
}

ULONG Mtl::LocalRequirements(int) {
    constexpr ULONG ALWAYS = MTLREQ_2SIDE | MTLREQ_TRANSP | MTLREQ_BUMPUV | MTLREQ_BGCOL | MTLREQ_PHONG;
    return getTransparency(0) > 0.f ? ALWAYS | MTLREQ_TRANSP_IN_VP : ALWAYS;
}

int Mtl::MapSlotType(const int slot) {
    const bool isBackground = slot == MtlSlot::REFLECT_BG_OVERRIDE.index || slot == MtlSlot::REFRACT_BG_OVERRIDE.index;
    return isBackground ? MAPSLOT_ENVIRON : MAPSLOT_TEXTURE;
}

IOResult Mtl::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldMtl);
    return SlotTableMtlTemplate::Load(load);
}

ViewportMaps Mtl::getViewportMaps(const TimeValue t) const {
    return {
        .diffuse = ViewportMap::ofSlot(*pblock, MtlSlot::DIFFUSE, MtlParam::COLOR_DIFFUSE, MtlParam::LEVEL_DIFFUSE, t),
        .opacity = ViewportMap::ofSlot(*pblock, MtlSlot::OPACITY, MtlParam::COLOR_OPACITY, MtlParam::LEVEL_OPACITY, t),
    };
}

void Mtl::onBlockChanged() {
    if (hasMapChanged(MtlSlot::DISPLACEMENT)) {
        NotifyDependents(FOREVER, 0, RefMsg::DisplacementChanged);
    }
}

float Mtl::getTransparency(const TimeValue t) const {
    return 1.f - meanOf(getLeveledColor(MtlParam::COLOR_OPACITY, MtlParam::LEVEL_OPACITY, t)) +
           meanOf(getLeveledColor(MtlParam::COLOR_REFRACT, MtlParam::LEVEL_REFRACT, t));
}

} // namespace Tamrix
