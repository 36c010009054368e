#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/utility/optional.h"

#include <engine/primitives.h>

#include <cstdint>

namespace Tamrix {

namespace Abstract {

/// A density from 0 to 1 at each point of a volume fractal's object space. Called from many threads at once.
class TAMRIXCORE_API VolumeFractalMap : public Polymorphic {
public:
    virtual float getValue(const Pos& position) const = 0;
};

} // namespace Abstract

/// A procedural volume filling the cube from (-1, -1, -1) to (1, 1, 1) of object space.
struct TAMRIXCORE_API VolumeFractalData : Abstract::PrimitiveData {
    enum Type : std::int32_t { MANDELBULB = 0, MANDELBOX = 1, TEXMAP = 2 };

    std::int32_t fractalType = MANDELBULB;
    /// Of the fractal's formula.
    std::int32_t iterationSteps = 10;
    std::int32_t mandelbulbFormulaPower = 8;
    /// The Mandelbox's minimum radius, scale and fixed radius.
    float boxR = 0.5f;
    float boxS = 2.f;
    float boxF = 1.f;
    /// Read by the texmap type; not owned. Null for none.
    const Abstract::VolumeFractalMap* densityMap = nullptr;
    /// The most steps along a ray.
    std::int32_t raymarchingSteps = 400;
    /// How close to the surface a step must come to hit it, in units of the cube's size over the steps.
    float cdgEpsilon = 0.25f;
    /// Rounds that each halve that distance, or refine a density crossing by halving its step.
    std::int32_t precisionSteps = 5;
    /// The density at which the texmap type's surface lies is its reciprocal.
    float valueAdaptivity = 10.f;
};

struct VolumeFractalHit {
    /// Along the ray, in units of its direction's length.
    float distance = 0.f;
    /// Of unit length, facing away from the volume.
    Dir normal;
};

/// The first surface of the fractal along the ray within `maxDistance`, in object space. Reads the record only, so any
/// number of threads may ask at once.
TAMRIXCORE_API Optional<VolumeFractalHit> intersectVolumeFractal(const VolumeFractalData& fractal, const Pos& origin,
                                                                 const Dir& direction, float maxDistance);

/// A lower bound of the distance from the point to the Mandelbulb or Mandelbox, in object space.
TAMRIXCORE_API float estimateFractalDistance(const VolumeFractalData& fractal, const Pos& position);

} // namespace Tamrix
