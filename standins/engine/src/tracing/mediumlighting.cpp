#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/layer.h"
#include "standins/engine/src/tracing/lighting.h"
#include "standins/engine/src/tracing/shadows.h"

namespace Tamrix::Engine {

Rgb Lighting::sampleInMedium(RayContext& context, const PhaseFunction& phase) const {
    if (sampling == LightSampling::BSDF_ONLY) {
        return Rgb::BLACK;
    }
    PathSample& path = context.getSample();
    const Pos point = context.getPosition();
    // The environment's tables are chosen by the direction in which the path arrived, as the path's next hit does.
    const Dir& arrival = context.getRay().direction;
    // Weighed against finding the same light by following the phase function, unless the settings sample only lights.
    const auto weigh = [&](const Dir& direction, const float pdf, const Rgb& radiance) {
        const float phasePdf = phase.eval(direction);
        const float weight = sampling == LightSampling::LIGHTS_ONLY ? 1.f : getMisWeight(pdf, phasePdf);
        return pdf > 0.f ? radiance * (phasePdf * weight / pdf) : Rgb::BLACK;
    };
    Rgb total;
    if (!emitters.isEmpty()) {
        if (const Optional<EmitterSample> sample = emitters.sample(point, path.sampler.next(), path)) {
            PathRay ray = context.spawnRay(sample->direction);
            ray.kind = RayKind::NORMAL;
            SurfaceContext light(path, ray, sample->hit);
            if (const Material* material = Material::of(sample->hit.getMaterials().getMaterial(RayKind::NORMAL))) {
                if (!light.pickLayer(*material).selfIlluminationOnly) {
                    const Rgb arriving = weigh(ray.direction, emitters.getPdf(point, light), evalEmission(light));
                    if (!arriving.isBlack()) {
                        total += arriving * traceShadow(context, light.getPositionTowards(-ray.direction));
                    }
                }
            }
        }
    }
    if (samplesEnvironment() || samplesEvenly()) {
        const float choice = path.sampler.next();
        if (const Optional<Dir> direction = sampleEnvironment(point, arrival, choice, path.sampler.nextPair())) {
            PathRay ray = context.spawnRay(*direction);
            ray.kind = RayKind::NORMAL;
            RayContext escaped(path, ray);
            const Rgb arriving =
                weigh(*direction, getEnvironmentPdf(point, arrival, *direction), evalEnvironment(escaped, nullptr));
            if (!arriving.isBlack()) {
                total += arriving * traceShadow(context, *direction);
            }
        }
    }
    if (sun.isShining()) {
        const Dir direction = sun.getCone().sample(path.sampler.nextPair());
        const Rgb arriving =
            weigh(direction, sun.getCone().getPdf(direction), sun.getRadiance(direction, RayKind::NORMAL));
        if (!arriving.isBlack()) {
            total += arriving * traceShadow(context, direction);
        }
    }
    return total;
}

} // namespace Tamrix::Engine
