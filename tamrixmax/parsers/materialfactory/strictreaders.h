#pragma once

// Another vendor may rearrange its parameters from one version to the next, so a read that fails must not pass for a
// zero. Everything here throws Utils::InvalidParam instead.

#include "tamrixlib/common/exception.h"
#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tamrixmax/parsers/materialfactory/inputs.h"

class IParamBlock2;

namespace Tamrix {

namespace Utils {

class InvalidParam : public Exception {
public:
    InvalidParam() : Exception(u"Invalid paramblock value") {}
};

// The block may be null, which fails too.
float readFloat(const IParamBlock2* block, ParamID id, TimeValue t);
int readInt(const IParamBlock2* block, ParamID id, TimeValue t);
bool readBool(const IParamBlock2* block, ParamID id, TimeValue t);
/// With 1 in the fourth lane.
Rgb readColor(const IParamBlock2* block, ParamID id, TimeValue t);

} // namespace Utils

/// Null for an empty slot.
Texmap* getSubTexmapChecked(::Mtl& material, int index);

/// Reads the slots of a V-Ray material at the time of the render. A value id of 0 gives a constant of zero.
class PercentSlotReader {
public:
    PercentSlotReader(const RenderParams& params, INode* const node, ::Mtl& material)
        : params(params), node(node), material(material) {}

    /// Null when the material has no such block.
    const IParamBlock2* getBlock(VRayBlock block) const;

    MaterialInput readPercentMonoSlot(VRayMapSlot slot, VRayBlock block, ParamID valueId, float multiplier = 1.f,
                                      Flags<MapFlag> flags = {}) const;
    MaterialInput readPercentColorSlot(VRayMapSlot slot, VRayBlock block, ParamID valueId, float multiplier = 1.f,
                                       Flags<MapFlag> flags = {}) const;

private:
    MaterialInput readSlot(VRayMapSlot slot, const Rgb& value, float multiplier, Flags<MapFlag> flags) const;

    const RenderParams& params;
    INode* const node;
    ::Mtl& material;
};

} // namespace Tamrix
