#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/utility/optional.h"

#include <engine/primitives.h>

#include <cstddef>
#include <cstdint>

namespace Tamrix {

namespace Abstract {

/// A density from 0 to 1 at each point of a volume fractal's object space. Called from many threads at once.
class TAMRIXCORE_API VolumeFractalMap : public Polymorphic {
public:
    virtual float getValue(const Pos& position) const = 0;
};

} // namespace Abstract

/// A procedural volume filling the cube from (-1, -1, -1) to (1, 1, 1) of object space. Both plug-ins fill it, so its
/// layout is fixed: a table of virtual operations, the common part of a primitive from byte 8, the fractal's own
/// numbers from byte 24, 72 bytes in all.
struct TAMRIXCORE_API VolumeFractalData : Abstract::PrimitiveData {
    enum Type : std::int32_t { MANDELBULB = 0, MANDELBOX = 1, TEXMAP = 2 };

    VolumeFractalData() = default;
    VolumeFractalData(const VolumeFractalData&) = default;
    VolumeFractalData& operator=(const VolumeFractalData&) = default;
    virtual ~VolumeFractalData();

    alignas(8) std::int32_t fractalType = MANDELBULB;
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

// The offsets of a type with virtual operations are the compiler's to choose, but the record's readers take them as
// they are here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(VolumeFractalData, faceIndex) == 8 && offsetof(VolumeFractalData, materialSlot) == 16);
static_assert(offsetof(VolumeFractalData, fractalType) == 24 && offsetof(VolumeFractalData, iterationSteps) == 28 &&
              offsetof(VolumeFractalData, mandelbulbFormulaPower) == 32);
static_assert(offsetof(VolumeFractalData, boxR) == 36 && offsetof(VolumeFractalData, boxS) == 40 &&
              offsetof(VolumeFractalData, boxF) == 44 && offsetof(VolumeFractalData, densityMap) == 48);
static_assert(offsetof(VolumeFractalData, raymarchingSteps) == 56 && offsetof(VolumeFractalData, cdgEpsilon) == 60 &&
              offsetof(VolumeFractalData, precisionSteps) == 64 && offsetof(VolumeFractalData, valueAdaptivity) == 68);
#pragma GCC diagnostic pop
static_assert(sizeof(VolumeFractalData) == 72);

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
