#include "standins/engine/src/tracing/layer.h"

#include "standins/engine/src/tracing/bsdf.h"
#include "tamrixlib/io/directiondistribution.h"

namespace Tamrix::Engine {
namespace {

/// What the change of gamut may leave of white.
constexpr float NEARLY_OPAQUE = 0.9999f;

/// Of the cosine, at full directionality: a beam some nine degrees to each side.
constexpr float MAX_BEAM_EXPONENT = 300.f;

/// Its mean over the hemisphere, weighted by the cosine, is 1.
float evalBeam(const float directionality, const float cosine) {
    const float exponent = MAX_BEAM_EXPONENT * sqr(sqr(saturate(directionality)));
    return (exponent + 2.f) / 2.f * std::pow(saturate(cosine), exponent);
}

float evalProfile(const NativeMtlData& layer, const Ray& ray, const float time) {
    const float mean = layer.emissionProfile->getAverageIntensity();
    const Dir outwards = layer.emissionIesSharpness ? ray.origin - layer.emitterPositions.at(time) : -ray.direction;

    const SegmentTime segment(layer.emitterRotations.getSegmentCount(), time);
    const auto toProfile = [&](const int sample) { return layer.emitterRotations[sample].transposed() * outwards; };
    const Dir direction = normalize(lerp(toProfile(segment.first), toProfile(segment.second), segment.blend));
    return mean > 0.f ? layer.emissionProfile->getIntensity(direction) / mean : 0.f;
}

} // namespace

Rgb evalOpacity(SurfaceContext& context) {
    const Rgb opacity = context.evalReflectance(context.getLayer().opacity);
    return minComponent(opacity) > NEARLY_OPAQUE ? Rgb::WHITE : opacity;
}

Rgb evalEmission(SurfaceContext& context) {
    const NativeMtlData& layer = context.getLayer();
    if (layer.emission.isBlack() || (context.isBacksideHit() && !layer.twoSidedEmission)) {
        return Rgb::BLACK;
    }
    const Ray ray = context.getRay();
    Rgb radiance = context.evalRadiance(layer.emission);
    if (layer.emissionDirectionality > 0.f) {
        radiance *= evalBeam(layer.emissionDirectionality, -dot(ray.direction, context.getGeometryNormal()));
    }
    if (layer.emissionProfile) {
        radiance *= evalProfile(layer, ray, context.getShutterTime());
    }
    return radiance;
}

Rgb evalShadowTransparency(SurfaceContext& context) {
    const NativeMtlData& layer = context.getLayer();
    const Rgb opacity = evalOpacity(context);
    if (opacity.isBlack() || layer.refraction.isBlack() || layer.refractionMode == RefractionMode::CAUSTICS) {
        return Rgb::WHITE - opacity;
    }
    context.applyBump();
    return Rgb::WHITE - opacity + opacity * Bsdf(context).getAlbedos().refract;
}

} // namespace Tamrix::Engine
