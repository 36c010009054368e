#pragma once

#include "standins/engine/src/scene/geometrygroup.h"
#include "standins/engine/src/tracing/pathstate.h"

namespace Tamrix::Engine {

class Workers;

/// Cuts the group's displaced triangles into facets and moves those by the maps. The facets' size and the maps are
/// worked out for the group's first instance. Empty when the render was stopped first.
Optional<DisplacedMesh> displace(const GeometryGroup& group, const Stage& stage, const Workers& workers);

} // namespace Tamrix::Engine
