#pragma once

#include <engine/volumefractal.h>

class Texmap;

namespace Tamrix {

/// The density of a volume fractal read from a texture map's mono output at each point of its object space.
class DensityMap final : public Abstract::VolumeFractalMap {
public:
    /// From 0 to 1: a value that is not a number above 0 is 0. Keeps no state, so render threads may ask at once.
    float getValue(const Pos& position) const override;

    /// Not owned; the object's parameter block holds the reference. Set only while no one renders.
    Texmap* texmap = nullptr;
};

} // namespace Tamrix
