#include "standins/engine/src/tracing/shadows.h"

#include "standins/engine/src/render/rendersettings.h"
#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/layer.h"
#include "standins/engine/src/tracing/mediumwalk.h"

namespace Tamrix::Engine {
namespace {

/// A shadow ray ends a little before its target, which may lie on a surface.
constexpr float REACH = 0.9999f;

Rgb traceLayers(PathSample& sample, PathRay& ray, const float length) {
    Rgb transmission = Rgb::WHITE;
    float from = 0.f;
    for (int layers = 0; layers <= sample.stage.settings.maxTransparentLayers && !transmission.isBlack(); ++layers) {
        ++sample.rayCount;
        const Optional<Hit> hit = sample.stage.scene.intersect(ray, from, length, sample.time);
        const float end = hit                  ? hit->distance
                          : std::isinf(length) ? getEnviroDistance(sample.stage.settings, from)
                                               : length;
        transmission *= getMediumTransmission(sample, ray, from, end);
        if (!hit) {
            return transmission;
        }
        if (const Material* material = Material::of(hit->getMaterials().getMaterial(RayKind::NORMAL))) {
            if (material->blocksLight()) {
                break;
            }
            SurfaceContext context(sample, ray, *hit);
            const NativeMtlData& layer = context.pickLayer(*material);
            transmission *= evalShadowTransparency(context);
            ray.media.cross(layer.medium.get(), context, context.getCache());
        }
        from = hit->getDistanceBeyond();
    }
    return Rgb::BLACK;
}

Rgb trace(PathSample& sample, PathRay ray, const float length) {
    if (std::exchange(sample.inShadowRay, true)) {
        return Rgb::WHITE;
    }
    ray.kind = RayKind::NORMAL;
    const Rgb transmission = traceLayers(sample, ray, length);
    sample.inShadowRay = false;
    return transmission;
}

} // namespace

Rgb traceShadow(RayContext& context, const Pos& target) {
    PathRay ray = context.spawnShadowRay(target - context.getPosition());
    ray.direction = normalize(target - ray.origin);
    return trace(context.getSample(), ray, distance(target, ray.origin) * REACH);
}

Rgb traceShadow(RayContext& context, const Dir& direction) {
    return trace(context.getSample(), context.spawnShadowRay(direction), INFINITE_FLOAT);
}

} // namespace Tamrix::Engine
