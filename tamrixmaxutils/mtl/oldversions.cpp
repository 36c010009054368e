#include "tamrixmaxutils/mtl/oldversions.h"

#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxshared/contract/normaltex.h"
#include "tamrixmaxshared/contract/roundedgestex.h"
#include "tamrixmaxutils/mtl/slots.h"

#include <host/material.h>
#include <host/paramblock.h>

#include <numbers>

namespace Tamrix {

namespace {

/// A version outside this window, also one above it, is converted as the oldest. Old scenes rely on that.
constexpr DWORD FIRST_ORDERED_VERSION = 1983712;
constexpr DWORD LAST_ORDERED_VERSION = 1983823;

/// The versions in which the legacy mode governed nothing but the normalisation.
constexpr DWORD FIRST_EARLY_LEGACY_VERSION = 1983716;
constexpr DWORD LAST_EARLY_LEGACY_VERSION = 1983717;

template <ParamID ID, int VALUE>
void set(IParamBlock2& block) {
    block.SetValue(ID, 0, VALUE);
}

void multiply(IParamBlock2& block, const ParamID id, const float factor) {
    block.SetValue(id, 0, block.GetFloat(id) * factor);
}

void rescaleAbsorption(IParamBlock2& block) {
    debugPrint(u"-------------------------------Loading a really old material (A7 or older)");
    multiply(block, MtlParam::ABSORPTION_DISTANCE, std::numbers::log2e_v<float>);
}

void invertMaskSwitch(IParamBlock2& block) {
    block.SetValue(MtlParam::VISIBLE_IN_MASKS, 0, !block.GetInt(MtlParam::OLD_INVISIBLE_IN_MASKS));
}

void switchOnEmptySlots(IParamBlock2& block) {
    for (const MtlSlotInfo& row : MTL_SLOT_TABLE) {
        if (row.slot.on != MapSlot::NONE && !block.GetTexmap(row.slot.texmap) && !block.GetInt(row.slot.on)) {
            block.SetValue(row.slot.on, 0, TRUE);
        }
    }
}

void rescaleBump(IParamBlock2& block) {
    if (Texmap* const map = block.GetTexmap(MtlSlot::BUMP.texmap); map && map->ClassID() != NORMAL_TEX_CLASS_ID) {
        multiply(block, MtlSlot::BUMP.amount, 4.f);
    }
}

/// Round edges were a part of the material. Now they are a bump map, which takes in the one that was there.
void moveRoundEdgesToMap(IParamBlock2& block) {
    const float radius = block.GetFloat(MtlParam::OLD_ROUND_EDGES_RADIUS);
    auto* const map =
        radius > 0.f ? static_cast<Texmap*>(CreateInstance(TEXMAP_CLASS_ID, ROUND_EDGES_TEX_CLASS_ID)) : nullptr;
    if (!map) {
        return;
    }
    using Edges = RoundEdgesTexParam;
    constexpr MapSlot BUMP = MtlSlot::BUMP;
    IParamBlock2& edges = *map->GetParamBlock(0);
    edges.SetValue(Edges::RADIUS, 0, radius);
    edges.SetValue(Edges::MAP_RADIUS, 0, block.GetTexmap(MtlParam::OLD_ROUND_EDGES_RADIUS_MAP));
    edges.SetValue(Edges::MAP_ON_RADIUS, 0, block.GetInt(MtlParam::OLD_ROUND_EDGES_RADIUS_MAP_ON) != 0);
    edges.SetValue(Edges::MAP_ADDITIONAL_BUMP, 0, block.GetTexmap(BUMP.texmap));
    edges.SetValue(Edges::SAMPLES, 0, block.GetInt(MtlParam::OLD_ROUND_EDGES_SAMPLES));
    edges.SetValue(Edges::MAP_ON_ADDITIONAL, 0, block.GetInt(BUMP.on) != 0);
    edges.SetValue(Edges::MAP_STRENGTH_ADDITIONAL, 0, block.GetFloat(BUMP.amount));

    block.SetValue(BUMP.on, 0, TRUE);
    block.SetValue(BUMP.amount, 0, 1.f);
    block.SetValue(BUMP.texmap, 0, map);
}

struct Conversion {
    /// The first version that does not need it.
    DWORD before;
    void (*apply)(IParamBlock2&);
};

constexpr Conversion CONVERSIONS[] = {
    {FIRST_ORDERED_VERSION, rescaleAbsorption},
    {1983713, invertMaskSwitch},
    {1983714, switchOnEmptySlots},
    {1983715, set<MtlParam::DISPLACEMENT_WATER_LEVEL_ON, TRUE>},
    {1983715, set<MtlParam::BSDF, MtlBsdf::GGX>},
    {1983716, set<MtlParam::LEGACY_BRDF_NORMALIZATION, TRUE>},
    {1983717, rescaleBump},
    {1983718, set<MtlParam::LEGACY_COLORED_OPACITY, TRUE>},
    {1983718, set<MtlParam::LEGACY_MODE, TRUE>},
    {1983719, moveRoundEdgesToMap},
    {1983720, set<MtlParam::PBR_MODE, FALSE>},
    {1983722, set<MtlParam::OPACITY_CUTOUT, FALSE>},
};

} // namespace

void convertOldMtl(IParamBlock2& block, const DWORD savedVersion) {
    const DWORD version = savedVersion <= LAST_ORDERED_VERSION ? savedVersion : 0;

    // The legacy mode is about to be switched on, and must not bring back a normalisation that the user had given up.
    if (version >= FIRST_EARLY_LEGACY_VERSION && version <= LAST_EARLY_LEGACY_VERSION &&
        !block.GetInt(MtlParam::LEGACY_MODE)) {
        block.SetValue(MtlParam::LEGACY_BRDF_NORMALIZATION, 0, FALSE);
    }
    for (const Conversion& conversion : CONVERSIONS) {
        if (version < conversion.before) {
            conversion.apply(block);
        }
    }
}

} // namespace Tamrix
