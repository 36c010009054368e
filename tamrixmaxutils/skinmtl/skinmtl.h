#pragma once

#include "tamrixmaxshared/contract/skinmtl.h"
#include "tamrixmaxutils/mtlcommon/slotparams.h"
#include "tamrixmaxutils/mtlcommon/viewportlook.h"

namespace Tamrix {

using SkinSlot = SkinMtlSlot;

inline constexpr MapID SKIN_ADVANCED_ROLLOUT = 34;

inline constexpr MtlSlotInfo SKIN_MTL_SLOT_TABLE[SkinSlot::COUNT] = {
    {SkinSlot::SKIN_COLOR, u"Overall color", BASIC_ROLLOUT},
    {SkinSlot::SSS_AMOUNT, u"SSS amount", BASIC_ROLLOUT},
    {SkinSlot::SSS1_COLOR, u"SSS1 color", BASIC_ROLLOUT},
    {SkinSlot::SSS1_RADIUS, u"SSS1 radius", BASIC_ROLLOUT},
    {SkinSlot::SSS1_WEIGHT, u"SSS1 weight", BASIC_ROLLOUT},
    {SkinSlot::SSS2_COLOR, u"SSS2 color", BASIC_ROLLOUT},
    {SkinSlot::SSS2_RADIUS, u"SSS2 radius", BASIC_ROLLOUT},
    {SkinSlot::SSS2_WEIGHT, u"SSS2 weight", BASIC_ROLLOUT},
    {SkinSlot::SSS3_COLOR, u"SSS3 color", BASIC_ROLLOUT},
    {SkinSlot::SSS3_RADIUS, u"SSS3 radius", BASIC_ROLLOUT},
    {SkinSlot::SSS3_WEIGHT, u"SSS3 weight", BASIC_ROLLOUT},
    {SkinSlot::REFLECTION1_COLOR, u"Refl.1 color", BASIC_ROLLOUT},
    {SkinSlot::REFLECTION1_GLOSSINESS, u"Refl.1 gloss.", BASIC_ROLLOUT},
    {SkinSlot::REFLECTION1_IOR, u"Refl.1 IOR", BASIC_ROLLOUT},
    {SkinSlot::REFLECTION2_COLOR, u"Refl.2 color", BASIC_ROLLOUT},
    {SkinSlot::REFLECTION2_GLOSSINESS, u"Refl.2 gloss.", BASIC_ROLLOUT},
    {SkinSlot::REFLECTION2_IOR, u"Refl.2 IOR", BASIC_ROLLOUT},
    {SkinSlot::OPACITY_COLOR, u"Opacity color", BASIC_ROLLOUT},
    {SkinSlot::BUMP, u"Bump"},
    {SkinSlot::DISPLACEMENT, u"Displacement", BASIC_ROLLOUT},
};
static_assert(isInSlotOrder(SKIN_MTL_SLOT_TABLE));

class SkinMtl;

struct SkinMtlTraits : MaterialTraits<SkinMtl> {
    static constexpr SlotTable SLOTS = SKIN_MTL_SLOT_TABLE;
    static constexpr ViewportLook LOOK = {
        .diffuse = {SkinMtlParam::SKIN_COLOR, SkinMtlParam::SKIN_LEVEL},
        .opacity = {SkinMtlParam::OPACITY_COLOR, SkinMtlParam::OPACITY_LEVEL},
        .diffuseMap = {SkinSlot::SKIN_COLOR, {SkinMtlParam::SKIN_COLOR, SkinMtlParam::SKIN_LEVEL}},
        .opacityMap = {SkinSlot::OPACITY_COLOR, {SkinMtlParam::OPACITY_COLOR, SkinMtlParam::OPACITY_LEVEL}},
        .displacement = SkinSlot::DISPLACEMENT,
    };
};

/// Skin: a colour that scatters beneath the surface in three layers, under two layers of reflection. The renderer
/// reads the block; the class only answers the host.
class SkinMtl final : public ViewportLookMtlTemplate<SkinMtlTraits> {
public:
    using ViewportLookMtlTemplate::ViewportLookMtlTemplate;

private:
    /// The shares of the two reflection layers in the viewports' one highlight.
    std::pair<float, float> reflectionWeights(TimeValue t) const;

    // The viewports' one highlight mixes the two reflection layers by their shares.
    Color highlightColor(TimeValue t) const override;
    float highlightGlossiness(TimeValue t) const override;
    float highlightIor(TimeValue t) const override;

    /// The reflection layers count as letting the background through, as the opacity does.
    bool letsBackgroundThrough(TimeValue t) const override;
};

/// The version that the block is saved with.
inline constexpr DWORD SKIN_MTL_BLOCK_VERSION = 20170824;

/// The rollouts of the skin material, in the order in which they are shown.
std::vector<RolloutDesc> describeSkinMtlRollouts();

} // namespace Tamrix
