#pragma once

#include "tamrixmaxshared/contract/hairmtl.h"
#include "tamrixmaxutils/mtlcommon/slotparams.h"
#include "tamrixmaxutils/mtlcommon/viewportlook.h"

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

/// The version that the block is saved with.
inline constexpr DWORD HAIR_MTL_BLOCK_VERSION = 20170513;

/// Rewrites the values of a hair material from an older scene.
void convertOldHairMtl(IParamBlock2& block, DWORD savedVersion);

class HairMtl;

struct HairMtlTraits : MaterialTraits<HairMtl> {
    static constexpr SlotTable SLOTS = HAIR_MTL_SLOT_TABLE;
    // A tint that is not black counts as transparent, whatever the opacity: light passes through the fibres. The
    // viewports show the tint, not the diffuse colour, with the opacity.
    static constexpr ViewportLook LOOK = {
        .diffuse = {HairMtlParam::COLOR_DIFFUSE, HairMtlParam::LEVEL_DIFFUSE},
        .opacity = {HairMtlParam::COLOR_OPACITY, HairMtlParam::LEVEL_OPACITY},
        .diffuseMap = {HairSlot::TINT, {HairMtlParam::COLOR_TINT, HairMtlParam::LEVEL_TINT}},
        .opacityMap = {HairSlot::OPACITY, {HairMtlParam::COLOR_OPACITY, HairMtlParam::LEVEL_OPACITY}},
        .transmission = {HairMtlParam::COLOR_TINT, HairMtlParam::LEVEL_TINT},
        .specular = {HairMtlParam::COLOR_TINT, HairMtlParam::LEVEL_TINT},
        .glossiness = HairMtlParam::GLOSSINESS,
        .ior = HairMtlParam::IOR,
    };
    static constexpr BlockConversion CONVERT_OLD = convertOldHairMtl;
};

/// Fibres of hair or fur. The renderer reads the block; the class only answers the host.
class HairMtl final : public ViewportLookMtlTemplate<HairMtlTraits> {
public:
    using ViewportLookMtlTemplate::ViewportLookMtlTemplate;
};

/// The rollouts of the hair material, in the order in which they are shown.
std::vector<RolloutDesc> describeHairMtlRollouts();

} // namespace Tamrix
