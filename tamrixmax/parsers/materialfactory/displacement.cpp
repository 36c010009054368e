#include "tamrixmax/parsers/materialfactory/displacement.h"

#include "tamrixmax/parsers/materialfactory/strictreaders.h"
#include "tamrixmaxshared/contract/layeredmtl.h"
#include "tamrixmaxshared/contract/mtl.h"
#include "tamrixmaxshared/contract/rayswitchmtl.h"
#include "tamrixmaxshared/contract/skinmtl.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/wrappers.h"

#include <host/paramblock.h>
#include <host/stdmaterials.h>
#include <host/uvgen.h>

namespace Tamrix {

namespace {

/// Where one of our own materials keeps its displacement.
struct DisplacementParams {
    MapSlot slot;
    ParamID minimum;
    ParamID maximum;
    ParamID waterLevelOn;
    ParamID waterLevel;
};

constexpr DisplacementParams MTL_DISPLACEMENT{MtlSlot::DISPLACEMENT, MtlParam::DISPLACEMENT_MINIMUM,
                                              MtlParam::DISPLACEMENT_MAXIMUM, MtlParam::DISPLACEMENT_WATER_LEVEL_ON,
                                              MtlParam::DISPLACEMENT_WATER_LEVEL};
constexpr DisplacementParams SKIN_DISPLACEMENT{SkinMtlSlot::DISPLACEMENT, SkinMtlParam::DISPLACE_MINIMUM,
                                               SkinMtlParam::DISPLACE_MAXIMUM, SkinMtlParam::DISPLACE_WATER_LEVEL_ON,
                                               SkinMtlParam::DISPLACE_WATER_LEVEL};

/// The map's own, or else the first below it in slots that are switched on.
UVGen* findFirstUvGen(Texmap& map) {
    UVGen* found = map.GetTheUVGen();
    for (int i = 0; !found && i < map.NumSubTexmaps(); ++i) {
        if (Texmap* const subMap = map.GetSubTexmap(i); subMap && map.SubTexmapOn(i)) {
            found = findFirstUvGen(*subMap);
        }
    }
    return found;
}

/// A vector displacement map gives way to the map that it wraps.
void setDisplacementMap(Texmap* const map, const TimeValue t, DisplacementSettings& settings) {
    using Vector = VectorDisplacementTex;
    if (!map || map->ClassID() != Vector::CLASS_ID) {
        settings.map = map;
        return;
    }
    settings.map = map->GetSubTexmap(Vector::VECTOR_MAP_SLOT);
    if (!settings.map) {
        return;
    }
    const IParamBlock2& block = *map->GetParamBlock(0);
    settings.vectorFlag = block.GetInt(Vector::IS_SIGNED, t) != 0;
    settings.amountScale = block.GetFloat(Vector::MULTIPLIER, t);
    if (block.GetInt(Vector::METHOD, t) != Vector::METHOD_TANGENT) {
        settings.vectorMode = VectorDisplacement::OBJECT_SPACE;
    } else if (UVGen* const uvGen = findFirstUvGen(*settings.map)) {
        settings.vectorMode = VectorDisplacement::TANGENT_SPACE;
        settings.uvwChannel = uvGen->GetMapChannel();
    }
}

DisplacementSettings readOwnMtlDisplacement(::Mtl& material, const DisplacementParams& ids, const TimeValue t) {
    DisplacementSettings settings;
    const IParamBlock2& block = *material.GetParamBlock(0);
    if (block.GetInt(ids.slot.on, t)) {
        setDisplacementMap(material.GetSubTexmap(ids.slot.index), t, settings);
        settings.minimum = block.GetFloat(ids.minimum, t);
        settings.maximum = block.GetFloat(ids.maximum, t);
        settings.waterLevel = block.GetInt(ids.waterLevelOn, t) ? block.GetFloat(ids.waterLevel, t)
                                                                : DisplacementSettings::NO_WATER_LEVEL;
    }
    return settings;
}

DisplacementSettings readStdMatDisplacement(StdMat2& material, const TimeValue t) {
    DisplacementSettings settings;
    const int channel = material.StdIDToChannel(ID_DP);
    if (channel < 0) {
        return settings;
    }
    setDisplacementMap(material.GetSubTexmap(channel), t, settings);
    if (settings.map && material.SubTexmapOn(channel)) {
        settings.maximum = material.GetTexmapAmt(channel, t);
        settings.waterLevel = DisplacementSettings::NO_WATER_LEVEL;
    }
    return settings;
}

DisplacementSettings readPhysicalDisplacement(::Mtl& material, const TimeValue t) {
    DisplacementSettings settings;
    const IParamBlock2& block = *material.GetParamBlock(0);
    if (block.GetInt(PhysicalMtlParam::DISPLACEMENT_MAP_ON, t)) {
        settings.map = block.GetTexmap(PhysicalMtlParam::DISPLACEMENT_MAP, t);
        settings.maximum = block.GetFloat(PhysicalMtlParam::DISPLACEMENT_AMOUNT, t);
        settings.waterLevel = DisplacementSettings::NO_WATER_LEVEL;
    }
    return settings;
}

DisplacementSettings readVRayDisplacement(::Mtl& material, const TimeValue t) {
    DisplacementSettings settings;
    const IParamBlock2* const maps = Utils::getParamBlockByIndex(&material, static_cast<int>(VRayBlock::MAPS));
    try {
        if (maps && Utils::readBool(maps, VRAY_DISPLACEMENT_SLOT.onId(), t)) {
            // The water level stays at zero on purpose: saved scenes depend on it for their look.
            settings.map = getSubTexmapChecked(material, VRAY_DISPLACEMENT_SLOT.subMap);
            settings.maximum = 1.f;
        }
    } catch (const Utils::InvalidParam&) {
        return {};
    }
    return settings;
}

/// The sub-material from which a container takes its displacement; null for any other material.
::Mtl* getDisplacementSource(::Mtl& material, const TimeValue t) {
    const Class_ID id = material.ClassID();
    if (id == LAYERED_MTL_CLASS_ID) {
        return material.GetSubMtl(LAYERED_MTL_BASE_SLOT);
    }
    if (id == RAY_SWITCH_MTL_CLASS_ID) {
        return material.GetSubMtl(material.GetParamBlock(0)->GetInt(RaySwitchMtlParam::DISPLACEMENT_SOURCE, t));
    }
    if (id == BLEND_MTL_CLASS_ID) {
        const IParamBlock2& block = *material.GetParamBlock(0);
        return block.GetInt(BlendMtlParam::FIRST_MTL_ON, t) ? block.GetMtl(BlendMtlParam::FIRST_MTL, t) : nullptr;
    }
    return nullptr;
}

} // namespace

DisplacementSettings getMtlDisplacement(::Mtl* const material, const TimeValue t) {
    ::Mtl* const resolved = Utils::resolveMaterial(material, t);
    if (!resolved) {
        return {};
    }
    const Class_ID id = resolved->ClassID();
    if (id == MTL_CLASS_ID) {
        return readOwnMtlDisplacement(*resolved, MTL_DISPLACEMENT, t);
    }
    if (id == SKIN_MTL_CLASS_ID) {
        return readOwnMtlDisplacement(*resolved, SKIN_DISPLACEMENT, t);
    }
    if (auto* const standard = dynamic_cast<StdMat2*>(resolved)) {
        return readStdMatDisplacement(*standard, t);
    }
    if (id == PHYSICAL_MTL_CLASS_ID) {
        return readPhysicalDisplacement(*resolved, t);
    }
    if (isVRayMaterial(*resolved)) {
        return readVRayDisplacement(*resolved, t);
    }
    return getMtlDisplacement(getDisplacementSource(*resolved, t), t);
}

DisplacementSettings getCachedMtlDisplacement(DisplacementCache& cache, ::Mtl* const material, const TimeValue t) {
    auto entry = cache.find(material);
    if (entry == cache.end()) {
        entry = cache.emplace(material, getMtlDisplacement(material, t)).first;
    }
    return entry->second;
}

} // namespace Tamrix
