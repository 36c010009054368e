#include "tamrixmax/parsers/materialfactory/slotreader.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmaxshared/conversions.h"

#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix {

SlotReader::SlotReader(const RenderParams& params, INode* const node, ::Mtl& material)
    : params(params), node(node), block(*material.GetParamBlock(0)) {}

int SlotReader::getInt(const ParamID id) const {
    return block.GetInt(id, params.time);
}

float SlotReader::getFloat(const ParamID id) const {
    return block.GetFloat(id, params.time);
}

Rgb SlotReader::getColor(const ParamID id) const {
    return toRgb(block.GetColor(id, params.time)).withAlpha(1.f);
}

Texmap* SlotReader::getMap(const MapSlot& slot) const {
    return block.GetTexmap(slot.texmap, params.time);
}

Texmap* SlotReader::getEnabledMap(const MapSlot& slot) const {
    return slot.on == MapSlot::NONE || getBool(slot.on) ? getMap(slot) : nullptr;
}

MaterialInput SlotReader::readSlot(const Rgb& constant, const MapSlot& slot, const float multiplier,
                                   const Flags<MapFlag> flags) const {
    const float amount = slot.amount == MapSlot::NONE ? 1.f : getFloat(slot.amount);
    return createColorOrMap(params, node, getEnabledMap(slot), constant, flags, multiplier, amount);
}

MaterialInput SlotReader::readColorSlot(const ParamID colorId, const MapSlot& slot, const float level,
                                        const Flags<MapFlag> flags) const {
    return readSlot(getColor(colorId) * level, slot, level, flags);
}

MaterialInput SlotReader::readLeveledColorSlot(const ParamID colorId, const MapSlot& slot, const ParamID levelId,
                                               const Flags<MapFlag> flags) const {
    return readColorSlot(colorId, slot, getFloat(levelId), flags);
}

MaterialInput SlotReader::readMonoSlot(const ParamID valueId, const MapSlot& slot, const float multiplier,
                                       const Flags<MapFlag> flags) const {
    const float value = valueId == MapSlot::NONE ? 0.f : getFloat(valueId) * multiplier;
    return readSlot(monoConstant(value), slot, multiplier, flags);
}

SharedPtr<Abstract::Map> SlotReader::readBumpSlot(const MapSlot& slot) const {
    return createBumpMap(params, node, getEnabledMap(slot), getFloat(slot.amount));
}

} // namespace Tamrix
