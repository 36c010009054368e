#pragma once

#include "standins/engine/src/tracing/pathstate.h"
#include "standins/engine/src/tracing/sampling.h"

namespace Tamrix::Engine {

class Workers;

/// Chooses directions by how bright the environment's map is there. A plain colour is not sampled at all: for that, a
/// surface's own choice is already the best.
class SkySampler {
public:
    /// Looks the environment over, unless it is the same as the last time. False when the render was stopped first.
    bool update(const Stage& stage, const Workers& workers);

    bool isEmpty() const { return cells.isEmpty(); }

    Dir sample(float choice, Vector2 random) const;
    float getPdf(const Dir& direction) const;

private:
    Dir getDirection(Vector2 position) const;

    /// The cells are of equal solid angle: columns go around the Z axis, and rows along it.
    Pixel size;
    Distribution cells;
    std::int64_t revision = -1;
};

} // namespace Tamrix::Engine
