#pragma once

#include "tamrixmaxshared/contract/hairmtl.h"
#include "tamrixmaxutils/mtlcommon/slotparams.h"
#include "tamrixmaxutils/mtlcommon/slottablemtl.h"

namespace Tamrix {

using HairSlot = HairMtlSlot;

inline constexpr MtlSlotInfo HAIR_MTL_SLOT_TABLE[HairSlot::COUNT] = {
    {HairSlot::TINT, u"Hair color", BASIC_ROLLOUT},
    {HairSlot::DIFFUSE, u"Diffuse color", BASIC_ROLLOUT},
    {HairSlot::OPACITY, u"Opacity", BASIC_ROLLOUT},
    {HairSlot::IOR, u"IOR", BASIC_ROLLOUT},
    {HairSlot::GLOSSINESS, u"Glossiness", BASIC_ROLLOUT},
    {HairSlot::SOFTNESS, u"Softness", BASIC_ROLLOUT},
    {HairSlot::COLORLESS_GLOSSINESS, u"Colorless high.", BASIC_ROLLOUT},
    {HairSlot::HIGHLIGHT_SHIFT, u"Highlight shift", BASIC_ROLLOUT},
    {HairSlot::BUMP, u"Bump"},
    {HairSlot::MELANIN, u"Melanin", BASIC_ROLLOUT},
    {HairSlot::PHEOMELANIN, u"Pheomelanin", BASIC_ROLLOUT},
    {HairSlot::COLORLESS_SPECULAR, u"Colorless spec.", BASIC_ROLLOUT},
    {HairSlot::COLORED_SPECULAR, u"Colored spec.", BASIC_ROLLOUT},
    {HairSlot::TRANSMISSION, u"Transmission", BASIC_ROLLOUT},
    {HairSlot::GLINT_STRENGTH, u"Glint strength", BASIC_ROLLOUT},
};
static_assert(isInSlotOrder(HAIR_MTL_SLOT_TABLE));

class HairMtl;

struct HairMtlTraits : MaterialTraits<HairMtl> {
    static constexpr SlotTable SLOTS = HAIR_MTL_SLOT_TABLE;
};

/// Fibres of hair or fur. The renderer reads the block; the class only answers the host.
class HairMtl final : public SlotTableMtlTemplate<HairMtlTraits> {
public:
    using SlotTableMtlTemplate::SlotTableMtlTemplate;

    Color GetDiffuse(int = 0, BOOL = FALSE) override;
    Color GetSpecular(int = 0, BOOL = FALSE) override;
    float GetShininess(int = 0, BOOL = FALSE) override;
    float GetShinStr(int = 0, BOOL = FALSE) override;
    float GetXParency(int = 0, BOOL = FALSE) override;
    void SetDiffuse(Color color, TimeValue t) override;

    ULONG LocalRequirements(int subMtlNum) override;

    IOResult Load(ILoad* load) override;

private:
    ViewportMaps getViewportMaps(TimeValue t) const override;

    /// What the opacity lets through, and what the tint lets in, which together can be more than 1.
    float getTransparency(TimeValue t) const;
};

/// The version that the block is saved with.
inline constexpr DWORD HAIR_MTL_BLOCK_VERSION = 20170513;

/// Rewrites the values of a hair material from an older scene.
void convertOldHairMtl(IParamBlock2& block, DWORD savedVersion);

/// The rollouts of the hair material, in the order in which they are shown.
std::vector<RolloutDesc> describeHairMtlRollouts();

} // namespace Tamrix
