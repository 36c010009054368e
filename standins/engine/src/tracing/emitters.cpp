#include "standins/engine/src/tracing/emitters.h"

#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/scene/scene.h"

#include <engine/animated.h>

namespace Tamrix::Engine {
namespace {

/// The directions in which a sphere can lie, even if it is stretched. Empty from inside.
Optional<Cone> getConeAround(const AffineTm& sphere, const Pos& receiver) {
    const float radius = std::max({length(sphere.column(0)), length(sphere.column(1)), length(sphere.column(2))});
    const Dir offset = sphere.getTranslation() - receiver;
    const float separation = length(offset);
    return separation > radius ? Optional<Cone>(Cone{offset / separation, radius / separation}) : std::nullopt;
}

/// Goes by the ray's closest approach to the centre, which stays exact for a small sphere that is far away.
Optional<float> intersectSphere(const AffineTm& sphere, const Ray& ray) {
    const Matrix33 toObject = sphere.getLinear().inverse();
    const Dir origin = toObject * (ray.origin - sphere.getTranslation());
    const Dir direction = toObject * ray.direction;
    const float closest = -dot(origin, direction) / lengthSquared(direction);
    const float depthSquared = 1.f - lengthSquared(origin + direction * closest);
    return depthSquared > 0.f ? Optional<float>(closest - std::sqrt(depthSquared) / length(direction)) : std::nullopt;
}

} // namespace

Emitters::Emitters(const Scene& scene) {
    for (const GeometryGroup* group : scene.getGroups()) {
        if (!group->mayHaveLights()) {
            continue;
        }
        for (const AutoPtr<Instance>& instance : group->getInstances()) {
            if (instance->hasLightMaterial() && instance->hasVolume()) {
                add(*instance);
            }
        }
    }
    // Half by power and half evenly, so that a weak lamp is not starved beside a strong one.
    double totalPower = 0.;
    for (const Emitter& emitter : emitters) {
        totalPower += emitter.primitives.getTotal();
    }
    for (const Emitter& emitter : emitters) {
        choices.add(float(emitter.primitives.getTotal() / totalPower + 1. / emitters.size()));
    }
}

void Emitters::add(const Instance& instance) {
    const GeometryGroup& group = instance.getGeometry();
    const float areaScale = sqr(std::cbrt(instance.getTransform().at(MID_SHUTTER).determinant()));
    Emitter emitter = {&instance, {}};
    for (int primitive = 0; primitive < group.getPrimitiveCount(); ++primitive) {
        const float strength = getLightStrength(instance.getMaterials(group.getPrimitive(primitive)));
        const bool sampled = strength > 0.f && !group.getDisplacement(primitive);
        emitter.primitives.add(sampled ? strength * areaScale * group.getPrimitiveArea(primitive, MID_SHUTTER) : 0.f);
    }
    if (!emitter.primitives.isEmpty()) {
        indices[&instance] = emitters.size();
        emitters.push(std::move(emitter));
    }
}

Optional<EmitterSample> Emitters::sample(const Pos& receiver, const float choice, PathSample& path) const {
    const Emitter& emitter = emitters[choices.pick(choice)];
    const GeometryGroup& group = emitter.instance->getGeometry();
    const AffineTm toWorld = emitter.instance->getTransform().at(path.time);
    Hit hit;
    hit.instance = emitter.instance;
    hit.primitive = emitter.primitives.pick(path.sampler.next());
    const Vector2 random = path.sampler.nextPair();

    if (group.isSphere(hit.primitive)) {
        const Optional<Cone> cone = getConeAround(toWorld, receiver);
        const Dir direction = cone ? cone->sample(random) : Dir::ZERO;
        hit.distance = cone ? intersectSphere(toWorld, {receiver, direction}).valueOr(0.f) : 0.f;
        return hit.distance > 0.f ? Optional<EmitterSample>({direction, hit}) : std::nullopt;
    }
    hit.weights = sampleTriangle(random);
    const Corners corners = group.getCorners(group.getTriangles()[hit.primitive], path.time);
    const Dir offset = toWorld * interpolate(corners, hit.weights) - receiver;
    hit.distance = length(offset);
    return hit.distance > 0.f ? Optional<EmitterSample>({offset / hit.distance, hit}) : std::nullopt;
}

float Emitters::getPdf(const Pos& receiver, const SurfaceContext& point) const {
    const Hit& hit = point.getHit();
    const auto index = indices.find(hit.instance);
    if (index == indices.end()) {
        return 0.f;
    }
    const float probability =
        choices.getProbability(index->second) * emitters[index->second].primitives.getProbability(hit.primitive);
    const Dir offset = point.getPosition() - receiver;

    if (hit.instance->getGeometry().isSphere(hit.primitive)) {
        const Optional<Cone> cone = getConeAround(point.getObjectTransform(), receiver);
        return cone ? probability * cone->getPdf(normalize(offset)) : 0.f;
    }
    const float projectedArea = point.getTriangleArea() * std::fabs(dot(point.getGeometryNormal(), normalize(offset)));
    return projectedArea > 0.f ? probability * lengthSquared(offset) / projectedArea : 0.f;
}

} // namespace Tamrix::Engine
