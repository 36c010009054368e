#pragma once

#include "tamrixmaxutils/mtl/slots.h"
#include "tamrixmaxutils/mtlcommon/slottablemtl.h"

namespace Tamrix {

class Mtl;

/// What the material template needs to know of the main material.
struct MtlTraits : MaterialTraits<Mtl> {
    static constexpr SlotTable SLOTS = MTL_SLOT_TABLE;
};

/// The main material. All that it is lies in its block, which the renderer reads; the class only answers the host.
class Mtl final : public SlotTableMtlTemplate<MtlTraits> {
public:
    using SlotTableMtlTemplate::SlotTableMtlTemplate;

    Color GetDiffuse(int = 0, BOOL = FALSE) override;
    Color GetSpecular(int = 0, BOOL = FALSE) override;
    float GetShininess(int = 0, BOOL = FALSE) override;
    float GetShinStr(int = 0, BOOL = FALSE) override;
    float GetXParency(int = 0, BOOL = FALSE) override;
    Color GetSelfIllumColor(int = 0, BOOL = FALSE) override;
    void SetDiffuse(Color color, TimeValue t) override;

    ULONG LocalRequirements(int subMtlNum) override;
    int MapSlotType(int slot) override;

    IOResult Load(ILoad* load) override;

private:
    ViewportMaps getViewportMaps(TimeValue t) const override;
    void onBlockChanged() override;

    /// What opacity and refraction together let through, which can be more than 1.
    float getTransparency(TimeValue t) const;
};

} // namespace Tamrix
