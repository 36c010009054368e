#include "tamrixmaxutils/skinmtl/skinmtl.h"

#include "tamrixmaxshared/contract/refmessages.h"

namespace Tamrix {

namespace {

using Param = SkinMtlParam;

// What the viewports' simple highlight makes of the reflection layers.
constexpr float MIN_SHININESS = 0.01f;
constexpr float MIN_HIGHLIGHT_GLOSSINESS = 0.05f;
constexpr float MAX_HIGHLIGHT_STRENGTH = 10.f;
constexpr float FULLY_REFLECTIVE_IOR = 16.f;

// Even a clear skin must remain to be seen in the viewports.
constexpr float MAX_VIEWPORT_TRANSPARENCY = 0.99f;
constexpr float VIEWPORT_TRANSPARENCY_SCALE = 0.9f;

} // namespace

Color SkinMtl::GetDiffuse(int, BOOL) {
    return getLeveledColor(Param::SKIN_COLOR, Param::SKIN_LEVEL, now());
}

Color SkinMtl::GetSpecular(int, BOOL) {
    const auto [first, second] = reflectionWeights();
    return pblock->GetColor(Param::REFLECTION1_COLOR, now()) * first +
           pblock->GetColor(Param::REFLECTION2_COLOR, now()) * second;
}

float SkinMtl::GetShininess(int, BOOL) {
    return std::max(getHighlightGlossiness(), MIN_SHININESS);
}

float SkinMtl::GetShinStr(int, BOOL) {
    const auto [first, second] = reflectionWeights();
    const float ior = first * pblock->GetFloat(Param::REFLECTION1_IOR, now()) +
                      second * pblock->GetFloat(Param::REFLECTION2_IOR, now());
    return std::max(MIN_HIGHLIGHT_GLOSSINESS, getHighlightGlossiness()) * std::min(ior / FULLY_REFLECTIVE_IOR, 1.f) *
           MAX_HIGHLIGHT_STRENGTH;
}

float SkinMtl::GetXParency(int, BOOL) {
    const float transparency = 1.f - meanOf(getLeveledColor(Param::OPACITY_COLOR, Param::OPACITY_LEVEL, now()));
    return std::min(transparency, MAX_VIEWPORT_TRANSPARENCY) * VIEWPORT_TRANSPARENCY_SCALE;
}

void SkinMtl::SetDiffuse(const Color color, const TimeValue t) {
    pblock->SetValue(Param::SKIN_COLOR, t, color);
    pblock->SetValue(Param::SKIN_LEVEL, t, 1.f);
}

ULONG SkinMtl::LocalRequirements(int) {
    constexpr ULONG ALWAYS = MTLREQ_2SIDE | MTLREQ_TRANSP | MTLREQ_BUMPUV | MTLREQ_BGCOL | MTLREQ_PHONG;
    // The reflection layers count as letting the background through, as the opacity does.
    const Color through = Color(1.f, 1.f, 1.f) - getLeveledColor(Param::OPACITY_COLOR, Param::OPACITY_LEVEL, 0) +
                          getLeveledColor(Param::REFLECTION2_COLOR, Param::REFLECTION2_LEVEL, 0) +
                          getLeveledColor(Param::REFLECTION1_COLOR, Param::REFLECTION1_LEVEL, 0);
    return meanOf(through) > 0.f ? ALWAYS | MTLREQ_TRANSP_IN_VP : ALWAYS;
}

std::pair<float, float> SkinMtl::reflectionWeights() const {
    const float first = pblock->GetFloat(Param::REFLECTION1_LEVEL, now());
    const float second = pblock->GetFloat(Param::REFLECTION2_LEVEL, now());
    const float total = first + second;
    return total > 1.f ? std::pair(first / total, second / total) : std::pair(first, second);
}

float SkinMtl::getHighlightGlossiness() const {
    const auto [first, second] = reflectionWeights();
    return first * pblock->GetFloat(Param::REFLECTION1_GLOSSINESS, now()) +
           second * pblock->GetFloat(Param::REFLECTION2_GLOSSINESS, now());
}

ViewportMaps SkinMtl::getViewportMaps(const TimeValue t) const {
    return {
        .diffuse = ViewportMap::ofSlot(*pblock, SkinSlot::SKIN_COLOR, Param::SKIN_COLOR, Param::SKIN_LEVEL, t),
        .opacity = ViewportMap::ofSlot(*pblock, SkinSlot::OPACITY_COLOR, Param::OPACITY_COLOR, Param::OPACITY_LEVEL, t),
    };
}

void SkinMtl::onBlockChanged() {
    if (hasMapChanged(SkinSlot::DISPLACEMENT)) {
        NotifyDependents(FOREVER, 0, RefMsg::DisplacementChanged);
    }
}

} // namespace Tamrix
