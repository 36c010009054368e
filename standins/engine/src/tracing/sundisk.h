#pragma once

#include "standins/engine/src/tracing/sampling.h"

#include <engine/ray.h>
#include <engine/sun.h>
#include <engine/widegamut.h>

namespace Tamrix::Engine {

/// The sun as an evenly bright cone of directions.
class SunDisk {
public:
    explicit SunDisk(const Sun& sun)
        : sun(sun),
          cone{normalize(sun.direction), clamp(Sun::PROJECTED_HALF_ANGLE * sun.sizeMultiplier, MIN_SINE, 1.f)},
          radiance(toWideRadiance(sun.getIrradiance()) / cone.getProjectedSolidAngle()) {}

    bool isShining() const { return sun.active && !radiance.isBlack(); }
    const ExcludedNodes& getExcludedNodes() const { return sun.excludedNodes; }
    const Cone& getCone() const { return cone; }

    Rgb getRadiance(const RayKind kind) const {
        const bool visible[RAY_KIND_COUNT] = {true, sun.visibleInReflections, sun.visibleInRefractions,
                                              sun.visibleDirectly};
        return visible[int(kind)] ? radiance : Rgb::BLACK;
    }

private:
    /// A smaller disk would be lost in the rounding of directions.
    static constexpr float MIN_SINE = 1e-4f;

    const Sun& sun;
    Cone cone;
    Rgb radiance;
};

} // namespace Tamrix::Engine
