#include "tamrixmax/parsers/materialfactory/strictreaders.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/params.h"

#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix {

namespace {

template <typename T>
T readStrictly(const IParamBlock2* const block, const ParamID id, const TimeValue t) {
    T value{};
    Interval valid = FOREVER;
    if (!block || !block->GetValue(id, t, value, valid)) {
        throw Utils::InvalidParam();
    }
    return value;
}

} // namespace

float Utils::readFloat(const IParamBlock2* const block, const ParamID id, const TimeValue t) {
    return readStrictly<float>(block, id, t);
}

int Utils::readInt(const IParamBlock2* const block, const ParamID id, const TimeValue t) {
    return readStrictly<int>(block, id, t);
}

bool Utils::readBool(const IParamBlock2* const block, const ParamID id, const TimeValue t) {
    return readStrictly<int>(block, id, t) != 0;
}

Rgb Utils::readColor(const IParamBlock2* const block, const ParamID id, const TimeValue t) {
    return toRgb(readStrictly<Color>(block, id, t)).withAlpha(1.f);
}

Texmap* getSubTexmapChecked(::Mtl& material, const int index) {
    if (index >= material.NumSubTexmaps()) {
        throw Utils::InvalidParam();
    }
    return material.GetSubTexmap(index);
}

const IParamBlock2* PercentSlotReader::getBlock(const VRayBlock block) const {
    return Utils::getParamBlockByIndex(&material, static_cast<int>(block));
}

MaterialInput PercentSlotReader::readPercentMonoSlot(const VRayMapSlot slot, const VRayBlock block,
                                                     const ParamID valueId, const float multiplier,
                                                     const Flags<MapFlag> flags) const {
    const float value = valueId != 0 ? Utils::readFloat(getBlock(block), valueId, params.time) : 0.f;
    return readSlot(slot, monoConstant(value), multiplier, flags);
}

MaterialInput PercentSlotReader::readPercentColorSlot(const VRayMapSlot slot, const VRayBlock block,
                                                      const ParamID valueId, const float multiplier,
                                                      const Flags<MapFlag> flags) const {
    const Rgb value = valueId != 0 ? Utils::readColor(getBlock(block), valueId, params.time) : Rgb::BLACK;
    return readSlot(slot, value, multiplier, flags);
}

MaterialInput PercentSlotReader::readSlot(const VRayMapSlot slot, const Rgb& value, const float multiplier,
                                          const Flags<MapFlag> flags) const {
    Texmap* const map = getSubTexmapChecked(material, slot.subMap);
    const IParamBlock2* const maps = getBlock(VRayBlock::MAPS);
    const bool isOn = Utils::readBool(maps, slot.onId(), params.time);
    const float percent = Utils::readFloat(maps, slot.amountId(), params.time);
    return createColorOrMap(params, node, map, value * multiplier, flags, multiplier, isOn ? percent * 0.01f : 0.f);
}

} // namespace Tamrix
