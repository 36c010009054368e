#pragma once

#include "tamrixmax/tamrixapi/hostmaps.h"

#include <host/math.h>

class IParamBlock2;
class ShadeContext;

namespace Tamrix {

class IShadeContext;

/// How far a point is from a Falloff map's front (0) towards its side (1), before the mix curve.
class FalloffRatio {
public:
    FalloffRatio() = default;
    /// From the block of a Falloff map.
    FalloffRatio(const IParamBlock2& block, TimeValue t, Interval& valid);

    /// 0 anywhere but on a surface that our renderer is shading.
    float evaluate(ShadeContext& context) const;

private:
    /// A point as seen along the falloff direction.
    struct Bearing {
        Point3 direction;
        /// 1 where the surface faces the direction's source, -1 where it faces away.
        float facing = 0.f;
        float distance = 0.f;
    };

    Bearing getBearing(ShadeContext& context, const IShadeContext& point) const;
    Bearing getBearingToNode(ShadeContext& context) const;
    float blendByDistance(float distance) const;

    HostMap::Falloff::Type type = {};
    HostMap::Falloff::Direction direction = {};
    Point3 nodePosition;
    bool overridesIor = false;
    float ior = 1.f;
    bool extrapolates = false;
    float nearDistance = 0.f;
    float farDistance = 0.f;
};

} // namespace Tamrix
