#pragma once

#include "tamrixmaxshared/contract/shadowcatchermtl.h"
#include "tamrixmaxutils/mtlcommon/materialtemplate.h"

namespace Tamrix {

class ShadowCatcherMtl;

struct ShadowCatcherMtlTraits : MaterialTraits<ShadowCatcherMtl> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        using Param = ShadowCatcherMtlParam;
        return {{u"Backplate", Param::BACKPLATE_TEXMAP},
                {u"Off-screen map", Param::OFFSCREEN_MAP},
                {u"Fresnel IOR", Param::FRESNEL_IOR_TEXMAP},
                {u"Reflect gloss.", Param::REFLECT_GLOSSINESS_TEXMAP},
                {u"Bump", Param::BUMP},
                {u"Reflect color", Param::REFLECT_COLOR_TEXMAP}};
    }
};

/// The matte of a photograph's ground. The viewports show its back plate.
class ShadowCatcherMtl final : public DisplayMtlTemplate<ShadowCatcherMtlTraits> {
public:
    using DisplayMtlTemplate::DisplayMtlTemplate;

    Color GetDiffuse(int = 0, BOOL = FALSE) override;
    Color GetSpecular(int = 0, BOOL = FALSE) override;
    float GetShininess(int = 0, BOOL = FALSE) override;
    float GetShinStr(int = 0, BOOL = FALSE) override;
    Color GetSelfIllumColor(int = 0, BOOL = FALSE) override;
    IOResult Load(ILoad* load) override;

private:
    ViewportMaps getViewportMaps(TimeValue t) const override;
    void updateImpl(TimeValue t, Interval& valid) override { updateSubTexmaps(t, valid); }
};

/// Raise it with every change that saved scenes have to be converted for.
inline constexpr DWORD SHADOW_CATCHER_MTL_BLOCK_VERSION = 12347;

/// Brings a shadow catcher of an older scene to the current reflection model, marking it as legacy.
void convertOldShadowCatcherMtl(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
