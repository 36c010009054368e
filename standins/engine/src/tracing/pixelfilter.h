#pragma once

#include "standins/engine/src/render/rendersettings.h"
#include "standins/engine/src/tracing/sampling.h"

namespace Tamrix::Engine {

/// Places a pixel's samples as densely as the filter weighs them, so that no sample has to reach another pixel.
class PixelFilter {
public:
    PixelFilter(FilterType type, float width);

    /// From the centre of the pixel.
    Vector2 sampleOffset(Vector2 random) const;

private:
    float width;
    Distribution profile;
};

} // namespace Tamrix::Engine
