#pragma once

#include "tamrixmaxshared/contract/mtl.h"
#include "tamrixmaxutils/mtlcommon/slotparams.h"
#include "tamrixmaxutils/mtlcommon/slottable.h"

namespace Tamrix {

inline constexpr MapID MTL_VOLUME_ROLLOUT = 38;
inline constexpr MapID MTL_ADVANCED_ROLLOUT = 85;

inline constexpr MtlSlotInfo MTL_SLOT_TABLE[MtlSlot::COUNT] = {
    {MtlSlot::DIFFUSE, u"Diffuse color", BASIC_ROLLOUT},
    {MtlSlot::REFLECT, u"Refl. color", BASIC_ROLLOUT},
    {MtlSlot::REFLECT_GLOSSINESS, u"Refl. gloss.", BASIC_ROLLOUT},
    {MtlSlot::ANISOTROPY, u"Anisotropy", BASIC_ROLLOUT},
    {MtlSlot::ANISOTROPY_ROTATION, u"Aniso rot.", BASIC_ROLLOUT},
    {MtlSlot::FRESNEL_IOR, u"Fresnel IOR", BASIC_ROLLOUT},
    {MtlSlot::REFRACT, u"Refr. color", BASIC_ROLLOUT},
    {MtlSlot::REFRACT_GLOSSINESS, u"Refr. gloss.", BASIC_ROLLOUT},
    {MtlSlot::IOR, u"IOR", BASIC_ROLLOUT},
    {MtlSlot::TRANSLUCENCY, u"Transl. color", BASIC_ROLLOUT},
    {MtlSlot::TRANSLUCENCY_FRACTION, u"Transl. frac.", BASIC_ROLLOUT},
    {MtlSlot::OPACITY, u"Opacity color", BASIC_ROLLOUT},
    {MtlSlot::SELF_ILLUM, u"Self-illum.", MTL_ADVANCED_ROLLOUT},
    {MtlSlot::BUMP, u"Bump"},
    {MtlSlot::DISPLACEMENT, u"Displacement", BASIC_ROLLOUT},
    {MtlSlot::SSS_AMOUNT, u"SSS amount", MTL_VOLUME_ROLLOUT},
    {MtlSlot::SSS_RADIUS, u"SSS radius", MTL_VOLUME_ROLLOUT},
    {MtlSlot::SSS_SCATTER_COLOR, u"SSS scatter color", MTL_VOLUME_ROLLOUT},
    {MtlSlot::REFLECT_BG_OVERRIDE, u"Refl. env."},
    {MtlSlot::REFRACT_BG_OVERRIDE, u"Refr. env."},
    {MtlSlot::ABSORPTION, u"Absorb. color", MTL_VOLUME_ROLLOUT},
    {MtlSlot::SCATTER_COLOR, u"Volume scatter color", MTL_VOLUME_ROLLOUT},
};
static_assert(isInSlotOrder(MTL_SLOT_TABLE));

} // namespace Tamrix
