#pragma once

#include "tamrixmaxshared/contract/volumemtl.h"
#include "tamrixmaxutils/mtlcommon/materialtemplate.h"

namespace Tamrix {

class VolumeMtl;

struct VolumeMtlTraits : MaterialTraits<VolumeMtl> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        using Param = VolumeMtlParam;
        return {{u"Absorption", Param::ABSORPTION_COLOR_TEXMAP, Param::ABSORPTION_COLOR_TEXMAP_ON},
                {u"Scattering", Param::SCATTERING_COLOR_TEXMAP, Param::SCATTERING_COLOR_TEXMAP_ON},
                {u"Emission", Param::EMISSION_COLOR_TEXMAP, Param::EMISSION_COLOR_TEXMAP_ON}};
    }
};

/// A medium inside the surface, which itself lets every ray through. The viewports show a pale, glowing cloud.
class VolumeMtl final : public MaterialTemplate<VolumeMtlTraits> {
public:
    using MaterialTemplate::MaterialTemplate;

    Color GetDiffuse(int = 0, BOOL = FALSE) override;
    float GetXParency(int = 0, BOOL = FALSE) override;
    float GetSelfIllum(int = 0, BOOL = FALSE) override { return 1.f; }
    Color GetSelfIllumColor(int = 0, BOOL = FALSE) override;
    IOResult Load(ILoad* load) override;

private:
    void updateImpl(TimeValue t, Interval& valid) override { updateSubTexmaps(t, valid); }
};

/// Raise it with every change that saved scenes have to be converted for.
inline constexpr DWORD VOLUME_MTL_BLOCK_VERSION = 47346;

/// Old scenes measured the absorption distance in halvings rather than in e-foldings.
void convertOldVolumeMtl(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
