#pragma once

#include "tamrixmaxshared/contract/lightmixmodifiable.h"
#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmaxutils/mtlcommon/materialtemplate.h"

namespace Tamrix {

class LightMtl;

struct LightMtlTraits : MaterialTraits<LightMtl> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        return {{u"Texmap", LightMtlParam::TEXMAP, LightMtlParam::TEXMAP_ON},
                {u"Opacity", LightMtlParam::OPACITY_TEXMAP, LightMtlParam::OPACITY_TEXMAP_ON}};
    }
};

/// A surface that glows with a colour or a map, and may light the scene. The viewports show the glow.
class LightMtl final : public DisplayMtlTemplate<LightMtlTraits>, public LightmixModifiable {
public:
    using DisplayMtlTemplate::DisplayMtlTemplate;

    Color GetSelfIllumColor(int = 0, BOOL = FALSE) override;
    ULONG LocalRequirements(int subMtlNum) override;
    IOResult Load(ILoad* load) override;

    /// The colour takes the tint with its brightest channel at 1, and the intensity the rest; a map is wrapped in a
    /// colour correction that does the same to it.
    void bakeLightMix(const Rgb& color, float multiplier) override;

private:
    ViewportMaps getViewportMaps(TimeValue t) const override;
    void updateImpl(TimeValue t, Interval& valid) override { updateSubTexmaps(t, valid); }
};

/// Raise it with every change that saved scenes have to be converted for.
inline constexpr DWORD LIGHT_MTL_BLOCK_VERSION = 12845;

/// Marks a light material of an older scene as legacy, so that it keeps its look.
void convertOldLightMtl(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
