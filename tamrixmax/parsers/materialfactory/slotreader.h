#pragma once

#include "tamrixmax/parsers/materialfactory/inputs.h"
#include "tamrixmaxshared/contract/mapslot.h"

class IParamBlock2;
class Mtl;

namespace Tamrix {

/// Reads the block of one of our own materials at the time of the render. A parameter that it lacks is zero.
class SlotReader {
public:
    SlotReader(const RenderParams& params, INode* node, ::Mtl& material);

    bool getBool(ParamID id) const { return getInt(id) != 0; }
    int getInt(ParamID id) const;
    float getFloat(ParamID id) const;
    /// With 1 in the fourth lane.
    Rgb getColor(ParamID id) const;

    /// Whether the slot is switched on or not.
    Texmap* getMap(const MapSlot& slot) const;
    /// Null while the slot is switched off. One without a switch is always on.
    Texmap* getEnabledMap(const MapSlot& slot) const;

    /// The slot's map, times `multiplier`, over a constant.
    MaterialInput readSlot(const Rgb& constant, const MapSlot& slot, float multiplier = 1.f,
                           Flags<MapFlag> flags = {}) const;

    /// The level multiplies both the colour and the map.
    MaterialInput readColorSlot(ParamID colorId, const MapSlot& slot, float level = 1.f,
                                Flags<MapFlag> flags = {}) const;
    MaterialInput readLeveledColorSlot(ParamID colorId, const MapSlot& slot, ParamID levelId,
                                       Flags<MapFlag> flags = {}) const;
    /// The value is zero for MapSlot::NONE.
    MaterialInput readMonoSlot(ParamID valueId, const MapSlot& slot, float multiplier = 1.f,
                               Flags<MapFlag> flags = {}) const;
    SharedPtr<Abstract::Map> readBumpSlot(const MapSlot& slot) const;

private:
    const RenderParams& params;
    INode* const node;
    const IParamBlock2& block;
};

} // namespace Tamrix
