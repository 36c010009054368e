#include "tamrixmaxutils/shadowcatchermtl/shadowcatchermtl.h"

#include "tamrixmaxutils/framework/postload.h"

namespace Tamrix {

namespace {

using Param = ShadowCatcherMtlParam;

// What the viewports' simple highlight makes of the reflection.
constexpr float MIN_SHININESS = 0.01f;
constexpr float IOR_TO_HIGHLIGHT = 0.0625f;
constexpr float MAX_HIGHLIGHT_STRENGTH = 10.f;
constexpr float MIN_HIGHLIGHT_GLOSSINESS = 0.05f;

/// The first version that needed no conversion, though later ones came between it and the current window.
constexpr DWORD FIRST_VERSION = 12345;
/// The version whose reflection was the legacy one while its bump was already as now.
constexpr DWORD LEGACY_REFLECTION_VERSION = 12346;
constexpr DWORD LAST_KNOWN_VERSION = SHADOW_CATCHER_MTL_BLOCK_VERSION + 100;

/// Old bump maps stood four times as high.
constexpr float OLD_BUMP_SCALE = 4.f;

} // namespace

Color ShadowCatcherMtl::GetDiffuse(int, BOOL) {
    const float grey = pblock->GetFloat(Param::SHADOW_AMOUNT, now()) / 3.f;
    return {grey, grey, grey};
}

Color ShadowCatcherMtl::GetSpecular(int, BOOL) {
    return getLeveledColor(Param::COLOR_REFLECT, Param::REFLECT_LEVEL, now());
}

float ShadowCatcherMtl::GetShininess(int, BOOL) {
    return std::max(pblock->GetFloat(Param::REFLECT_GLOSSINESS, now()), MIN_SHININESS);
}

float ShadowCatcherMtl::GetShinStr(int, BOOL) {
    const float reflectivity = std::min(pblock->GetFloat(Param::REFLECT_IOR, now()) * IOR_TO_HIGHLIGHT, 1.f);
    return reflectivity * MAX_HIGHLIGHT_STRENGTH *
           std::max(MIN_HIGHLIGHT_GLOSSINESS, pblock->GetFloat(Param::REFLECT_GLOSSINESS, now()));
}

Color ShadowCatcherMtl::GetSelfIllumColor(int, BOOL) {
    if (hasViewportTexture(ISimpleMaterial::UsageDiffuse)) {
        return {};
    }
    return pblock->GetColor(Param::BACKPLATE_COLOR, now());
}

IOResult ShadowCatcherMtl::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldShadowCatcherMtl);
    return DisplayMtlTemplate::Load(load);
}

ViewportMaps ShadowCatcherMtl::getViewportMaps(const TimeValue t) const {
    return {.diffuse = {.map = pblock->GetTexmap(Param::BACKPLATE_TEXMAP, t)}};
}

void convertOldShadowCatcherMtl(IParamBlock2& block, const DWORD savedVersion) {
    const bool isCurrent = savedVersion >= SHADOW_CATCHER_MTL_BLOCK_VERSION && savedVersion <= LAST_KNOWN_VERSION;
    // Scenes of the first version are left as they are.
    if (isCurrent || savedVersion == FIRST_VERSION) {
        return;
    }
    if (savedVersion != LEGACY_REFLECTION_VERSION) {
        block.SetValue(Param::BUMP_AMOUNT, 0, block.GetFloat(Param::BUMP_AMOUNT) * OLD_BUMP_SCALE);
    }
    block.SetValue(Param::LEGACY_REFLECT, 0, TRUE);
    block.SetValue(Param::LEGACY_ENABLE, 0, TRUE);
}

} // namespace Tamrix
