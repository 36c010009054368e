#pragma once

#include "tamrixmaxutils/mtl/oldversions.h"
#include "tamrixmaxutils/mtl/slots.h"
#include "tamrixmaxutils/mtlcommon/viewportlook.h"

namespace Tamrix {

class Mtl;

/// What the material template needs to know of the main material.
struct MtlTraits : MaterialTraits<Mtl> {
    static constexpr SlotTable SLOTS = MTL_SLOT_TABLE;
    static constexpr ViewportLook LOOK = {
        .diffuse = {MtlParam::COLOR_DIFFUSE, MtlParam::LEVEL_DIFFUSE},
        .opacity = {MtlParam::COLOR_OPACITY, MtlParam::LEVEL_OPACITY},
        .diffuseMap = {MtlSlot::DIFFUSE, {MtlParam::COLOR_DIFFUSE, MtlParam::LEVEL_DIFFUSE}},
        .opacityMap = {MtlSlot::OPACITY, {MtlParam::COLOR_OPACITY, MtlParam::LEVEL_OPACITY}},
        .transmission = {MtlParam::COLOR_REFRACT, MtlParam::LEVEL_REFRACT},
        .specular = {MtlParam::COLOR_REFLECT, MtlParam::LEVEL_REFLECT},
        .glossiness = MtlParam::REFLECT_GLOSSINESS,
        .ior = MtlParam::FRESNEL_IOR,
        .displacement = MtlSlot::DISPLACEMENT,
    };
    static constexpr BlockConversion CONVERT_OLD = convertOldMtl;
};

/// The main material. All that it is lies in its block, which the renderer reads; the class only answers the host.
class Mtl final : public ViewportLookMtlTemplate<MtlTraits> {
public:
    using ViewportLookMtlTemplate::ViewportLookMtlTemplate;

    Color GetSelfIllumColor(int = 0, BOOL = FALSE) override;
    int MapSlotType(int slot) override;
};

} // namespace Tamrix
