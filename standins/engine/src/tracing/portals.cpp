#include "standins/engine/src/tracing/portals.h"

#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/scene/scene.h"

#include <engine/material.h>

#include <algorithm>

namespace Tamrix::Engine {
namespace {

/// The distance along the ray to the triangle, if it crosses it.
Optional<float> intersect(const std::array<Pos, 3>& corners, const Pos& origin, const Dir& direction) {
    const Dir edge1 = corners[1] - corners[0];
    const Dir edge2 = corners[2] - corners[0];
    const Dir p = cross(direction, edge2);
    const float determinant = dot(edge1, p);
    if (std::fabs(determinant) < 1e-12f) {
        return {};
    }
    const Dir offset = origin - corners[0];
    const float u = dot(offset, p) / determinant;
    const Dir q = cross(offset, edge1);
    const float v = dot(direction, q) / determinant;
    const float distance = dot(edge2, q) / determinant;
    if (u < 0.f || v < 0.f || u + v > 1.f || !(distance > 0.f)) {
        return {};
    }
    return distance;
}

} // namespace

EnvironmentSampler::EnvironmentSampler(const Scene& scene, const SkySampler& sky, const float shareBesideMap)
    : sky(sky), shareBesideMap(std::clamp(shareBesideMap, 0.f, 1.f)) {
    for (const GeometryGroup* group : scene.getGroups()) {
        if (!group->mayHavePortals()) {
            continue;
        }
        for (const AutoPtr<Instance>& instance : group->getInstances()) {
            // Only the primitives of such instances need to be looked at.
            if (!instance->hasPortalMaterial()) {
                continue;
            }
            const AffineTm toWorld = instance->getTransform().at(MID_SHUTTER);
            const ArrayView<const TriangleData> triangles = group->getTriangles();
            for (int i = 0; i < triangles.size(); ++i) {
                if (!isPortal(instance->getMaterials(group->getPrimitive(i)))) {
                    continue;
                }
                const Corners local = group->getCorners(triangles[i], MID_SHUTTER);
                Portal portal = {{toWorld * local[0], toWorld * local[1], toWorld * local[2]}};
                portal.area =
                    length(cross(portal.corners[1] - portal.corners[0], portal.corners[2] - portal.corners[0])) / 2.f;
                if (portal.area > 0.f) {
                    areas.add(portal.area);
                    portals.push(portal);
                }
            }
        }
    }
}

float EnvironmentSampler::getPortalShare() const {
    if (portals.isEmpty()) {
        return 0.f;
    }
    return sky.isEmpty() ? 1.f : shareBesideMap;
}

Optional<Dir> EnvironmentSampler::sample(const Pos& receiver, const Dir& normal, const float choice,
                                         const Vector2 random) const {
    const float share = getPortalShare();
    if (choice >= share) {
        return sky.sample((choice - share) / (1.f - share), random, normal);
    }
    const Portal& portal = portals[areas.pick(choice / share)];
    const Vector2 weights = sampleTriangle(random);
    const Pos point = portal.corners[0] + (portal.corners[1] - portal.corners[0]) * weights.x +
                      (portal.corners[2] - portal.corners[0]) * weights.y;
    const Dir offset = point - receiver;
    const float distance = length(offset);
    return distance > 0.f ? Optional<Dir>(offset / distance) : std::nullopt;
}

float EnvironmentSampler::getPdf(const Pos& receiver, const Dir& normal, const Dir& direction) const {
    const float share = getPortalShare();
    const float fromSky = share < 1.f ? (1.f - share) * sky.getPdf(direction, normal) : 0.f;
    return share > 0.f ? share * getPortalPdf(receiver, direction) + fromSky : fromSky;
}

float EnvironmentSampler::getPortalPdf(const Pos& receiver, const Dir& direction) const {
    float pdf = 0.f;
    for (int i = 0; i < portals.size(); ++i) {
        const Portal& portal = portals[i];
        if (const Optional<float> distance = intersect(portal.corners, receiver, direction)) {
            const Dir normal =
                normalize(cross(portal.corners[1] - portal.corners[0], portal.corners[2] - portal.corners[0]));
            const float cosine = std::fabs(dot(normal, direction));
            if (cosine > 0.f) {
                pdf += areas.getProbability(i) * sqr(*distance) / (portal.area * cosine);
            }
        }
    }
    return pdf;
}

} // namespace Tamrix::Engine
