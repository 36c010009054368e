#pragma once

#include "standins/engine/src/scene/geometrygroup.h"
#include "standins/engine/src/tracing/pathstate.h"

namespace Tamrix::Engine {

class Workers;

/// Cuts the group's displaced triangles into facets and moves those by the maps. The facets' size and the maps are
/// worked out for the group's first instance. Empty when the render was stopped first.
Optional<DisplacedMesh> displace(const GeometryGroup& group, const Stage& stage, const Workers& workers);

/// The value of a scalar displacement's map at the context's point, 0 where the map gives no number.
float evalDisplacementValue(const DisplacementEntry& entry, IShadeContext& context, MapEvalCache* cache);

/// How far a value of a scalar displacement's map moves a point along its normal. The facets and the automatic bump
/// both follow it, so that the bump shows the same heights as the facets.
inline float getDisplacementHeight(const DisplacementEntry& entry, const float value) {
    return lerp(entry.minimum, entry.maximum, value);
}

} // namespace Tamrix::Engine
