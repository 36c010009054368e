#pragma once

// The record of a fractal object for the engine, built alike by the object for its previews and by the renderer.

#include "tamrixmaxshared/contract/fractal.h"

#include <engine/volumefractal.h>
#include <host/types.h>

class IParamBlock2;

namespace Tamrix::Utils {

/// Fills `record` from the block at t and narrows `valid` by every value read and by the texture map's update. With a
/// texture map, the record points at the object's density map, so it is valid only as long as the object lives.
VolumeFractalData& getFractalData(VolumeFractalData& record, IParamBlock2& block, FractalObjectInterface& object,
                                  TimeValue t, Interval& valid);

} // namespace Tamrix::Utils
