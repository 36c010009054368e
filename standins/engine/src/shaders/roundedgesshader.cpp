#include <engine/roundedgesshader.h>

#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <engine/forwardingshadecontext.h>
#include <engine/shadecontext.h>

#include <cmath>
#include <numbers>

namespace Tamrix {

namespace {

/// Surfaces that one probe may meet.
constexpr int MAX_PROBE_HITS = 16;

} // namespace

Dir RoundEdgesShader::evalPerturbation(IShadeContext& context, const float radius) const {
    auto* const surface = dynamic_cast<Engine::SurfaceContext*>(&innermostContext(context));
    if (!surface || context.getContextKind() != ContextKind::SURFACE || !(radius > 0.f)) {
        return Dir::ZERO;
    }
    const Dir normal = context.getShadingNormal(NormalKind::UNBUMPED);
    const Pos position = context.getPosition();
    const Matrix33 frame = Matrix33::basisAround(normal);
    const INode* const ownNode = context.getNode();
    const auto* const ownMaterial = surface->getHit().getMaterials().getMaterial(RayKind::NORMAL);
    const auto counts = [&](const Engine::Hit& hit) {
        switch (excludeMode) {
        case ExcludeMode::LIST:
            return excludedNodes.passes(hit.instance->getNode());
        case ExcludeMode::SAME_OBJECT:
            return hit.instance->getNode() == ownNode;
        case ExcludeMode::SAME_MATERIAL:
            return hit.getMaterials().getMaterial(RayKind::NORMAL) == ownMaterial;
        }
        return true;
    };

    Engine::PathSample& sample = surface->getSample();
    Dir sum;
    float weightSum = 0.f;
    const int count = std::max(sampleCount, 1);
    for (int i = 0; i < count; ++i) {
        // A chord through the ball around the point, along one of the frame's axes: the normal's half of the time.
        const Vector2 random = context.getRandomPair();
        const int axis = i % 4 < 2 ? 2 : i % 4 - 2;
        const Dir along = frame.column(axis);
        const Dir across1 = frame.column((axis + 1) % 3);
        const Dir across2 = frame.column((axis + 2) % 3);
        const float spread = radius * std::sqrt(random.x);
        const float angle = 2.f * std::numbers::pi_v<float> * random.y;
        const Pos through = position + across1 * (spread * std::cos(angle)) + across2 * (spread * std::sin(angle));
        Engine::PathRay ray = surface->spawnRay(-along);
        ray.origin = through + along * radius;
        ray.direction = -along;
        float from = 0.f;
        for (int hits = 0; hits < MAX_PROBE_HITS; ++hits) {
            ++sample.rayCount;
            const Optional<Engine::Hit> hit = sample.stage.scene.intersect(ray, from, 2.f * radius, sample.time);
            if (!hit) {
                break;
            }
            from = hit->getDistanceBeyond();
            const Pos at = ray.origin + ray.direction * hit->distance;
            const float distanceToPoint = distance(at, position);
            if (distanceToPoint > radius || !counts(*hit)) {
                continue;
            }
            const Engine::SurfaceContext met(sample, ray, *hit);
            Dir metNormal = met.getGeometryNormal();
            if (met.isBacksideHit()) {
                metNormal = -metNormal;
            }
            const float weight = legacy ? 1.f : 1.f - distanceToPoint / radius;
            sum = sum + metNormal * weight;
            weightSum += weight;
        }
    }
    if (!(weightSum > 0.f)) {
        return Dir::ZERO;
    }
    const Dir rounded = sum * (1.f / weightSum);
    const float size = length(rounded);
    return size > 0.f ? rounded * (1.f / size) - normal : Dir::ZERO;
}

} // namespace Tamrix
