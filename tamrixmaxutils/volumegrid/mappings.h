#pragma once

// The colour mappings of a volume grid's channels, as they start and as absorption takes them.

#include "tamrixlib/color/gridmapping.h"

namespace Tamrix::VolumeGridMappings {

/// Adds a stop where its position sorts it, and checks that it is found there.
void addStop(ColorGradient& gradient, const Hsv& color, float position);

/// Red to yellow, the identity curve, scale 1.
GridMapping defaultEmissionMapping();
/// Mid grey throughout, the identity curve, scale 1: for scattering and absorption.
GridMapping defaultMediumMapping();

/// Each stop's colour c becomes max(0, 1 - c): what absorption takes is what the gradient shows missing.
ColorGradient invertedGradient(const ColorGradient& gradient);

} // namespace Tamrix::VolumeGridMappings
