#pragma once

#include "standins/engine/src/tracing/sampling.h"
#include "standins/engine/src/tracing/skysampler.h"

#include <array>

namespace Tamrix::Engine {

class Scene;

/// Chooses directions in which to look for the environment: through the portals, where there are any, and otherwise
/// by the environment's own brightness. It only guides the choice, so the picture keeps its expected value; the
/// density is that of every way of choosing, so a direction that several portals cover counts each of them.
class EnvironmentSampler {
public:
    /// Where there is an environment map, `shareBesideMap` of the choices go to the portals and the rest by the map's
    /// brightness, for the light that comes in through openings without a portal.
    EnvironmentSampler(const Scene& scene, const SkySampler& sky, float shareBesideMap);

    bool isEmpty() const { return portals.isEmpty() && sky.isEmpty(); }

    /// As seen from `receiver`, whose normal chooses the environment's table. Empty when the choice fell on a portal
    /// that it cannot see.
    Optional<Dir> sample(const Pos& receiver, const Dir& normal, float choice, Vector2 random) const;
    /// By solid angle.
    float getPdf(const Pos& receiver, const Dir& normal, const Dir& direction) const;

private:
    struct Portal {
        std::array<Pos, 3> corners;
        float area = 0.f;
    };

    /// The density with which the portals give the direction.
    float getPortalPdf(const Pos& receiver, const Dir& direction) const;

    /// The share of the choices that go to the portals.
    float getPortalShare() const;

    const SkySampler& sky;
    const float shareBesideMap;
    Stack<Portal> portals;
    Distribution areas;
};

} // namespace Tamrix::Engine
