#pragma once

#include <host/types.h>

class Texmap;

namespace Tamrix::Utils {

/// Both are 1 while the host's gamma correction is off.
float getDisplayGamma();
float getFileInGamma();

/// True when an image below a normal map's first input is read with another gamma than the map expects.
bool checkNormalMapGamma(Texmap* normalMap, TimeValue t);

} // namespace Tamrix::Utils
