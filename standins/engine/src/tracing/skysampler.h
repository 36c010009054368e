#pragma once

#include "standins/engine/src/render/rendersettings.h"
#include "standins/engine/src/tracing/pathstate.h"
#include "standins/engine/src/tracing/sampling.h"
#include "tamrixlib/image/bitmap.h"

namespace Tamrix::Engine {

class Workers;

/// Chooses directions by how bright the environment's map is there. A plain colour is not sampled at all: for that, a
/// surface's own choice is already the best.
///
/// Where a table gives a direction no chance, the directions that surfaces scatter to still find it, so that every way
/// of sampling gives the same picture and only its noise differs. The compensated tables leave out what is no brighter
/// than the mean, which those directions find well enough (the MIS compensation of Karlík and others, 2019). The
/// tables that follow the normal are made for the six axes, each weighed by the cosine to its axis; a point uses the
/// one nearest to its normal.
class SkySampler {
public:
    /// Looks the environment over, unless it is the same as the last time. False when the render was stopped first.
    bool update(const Stage& stage, const Workers& workers);

    bool isEmpty() const { return tables.isEmpty(); }

    /// For a point with that normal.
    Dir sample(float choice, Vector2 random, const Dir& normal) const;
    float getPdf(const Dir& direction, const Dir& normal) const;

private:
    Dir getDirection(Vector2 position) const;
    const Distribution& getTable(const Dir& normal) const;
    void fillTables(const BitmapImpl<float>& brightness);

    /// The cells are of equal solid angle: columns go around the Z axis, and rows along it.
    Pixel size;
    /// One, or one per axis: +X, -X, +Y, -Y, +Z, -Z.
    Stack<Distribution> tables;
    EnviroSampler kind = EnviroSampler::FAST_COMPENSATED;
    std::int64_t revision = -1;
};

} // namespace Tamrix::Engine
