#pragma once

// A scene's texture map, as the scatter core evaluates it for densities and scales.

#include "tamrixlib/containers/sharedptr.h"

#include <engine/map.h>

class Texmap;

namespace Tamrix {

/// Evaluates the map's mono value where the core asks; with `filterMaps` 0 the map is not filtered. Empty for a null
/// map. The map must have been updated for the time, and must outlive what the core keeps.
SharedPtr<Abstract::Map> makeScatterMap(Texmap* map, int filterMaps);

} // namespace Tamrix
