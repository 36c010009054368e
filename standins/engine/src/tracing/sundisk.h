#pragma once

#include "standins/engine/src/tracing/sampling.h"

#include <engine/ray.h>
#include <engine/sun.h>
#include <engine/widegamut.h>

namespace Tamrix::Engine {

/// The sun as a cone of directions.
class SunDisk {
public:
    explicit SunDisk(const Sun& sun)
        : sun(sun),
          cone{normalize(sun.direction), sun.getDiskRadius()},
          meanRadiance(sun.getIrradiance() / cone.getProjectedSolidAngle()) {}

    bool isShining() const { return sun.active && !meanRadiance.isBlack(); }
    const ExcludedNodes& getExcludedNodes() const { return sun.excludedNodes; }
    const Cone& getCone() const { return cone; }

    /// For a direction inside the cone.
    Rgb getRadiance(const Dir& direction, const RayKind kind) const {
        const bool visible[RAY_KIND_COUNT] = {true, sun.visibleInReflections, sun.visibleInRefractions,
                                              sun.visibleDirectly};
        if (!visible[int(kind)]) {
            return Rgb::BLACK;
        }
        return toWideRadiance(meanRadiance *
                              sun.getDiskPattern(length(cross(cone.axis, direction)) / cone.sinHalfAngle));
    }

private:
    const Sun& sun;
    Cone cone;
    /// In linear sRGB.
    Rgb meanRadiance;
};

} // namespace Tamrix::Engine
