#pragma once

// Displacement belongs to the material in the host, but to the geometry in the engine.

#include "tamrixmaxshared/contract/displacementsettings.h"

#include <host/types.h>

#include <unordered_map>

class Mtl;

namespace Tamrix {

/// Lasts for one parse. The materials are those that were asked for, before any wrapper is taken off.
using DisplacementCache = std::unordered_map<const ::Mtl*, DisplacementSettings>;

/// For a container, that of the sub-material which governs its displacement. The material may be null.
DisplacementSettings getMtlDisplacement(::Mtl* material, TimeValue t);
DisplacementSettings getCachedMtlDisplacement(DisplacementCache& cache, ::Mtl* material, TimeValue t);

} // namespace Tamrix
