#include "standins/engine/src/tracing/subsurface.h"

#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/sampling.h"
#include "standins/engine/src/tracing/surfacecontext.h"

namespace Tamrix::Engine {
namespace {

/// A walk that has not come out after so many steps has lost what it carried.
constexpr int MAX_STEPS = 256;

/// Keeps the walk finite where a radius is 0: such light comes out next to where it went in.
constexpr float MIN_MEAN_FREE_PATH = 1e-4f;

/// The single-scattering albedo that makes a walk through a thick slab give back `albedo` in all. The fit of Chiang,
/// Kutz and Burley, "Practical and Controllable Subsurface Scattering for Production Path Tracing", 2016.
float toSingleScattering(const float albedo) {
    const float a = saturate(albedo);
    return 1.f - sqr(4.09712f + 4.20863f * a - std::sqrt(9.59217f + 41.6808f * a + 17.7126f * sqr(a)));
}

/// Henyey and Greenstein's phase function, sampled around the direction of travel.
Dir samplePhase(const Dir& forwards, const float g, const Vector2 random) {
    float cosine = 1.f - 2.f * random.x;
    if (std::fabs(g) > 1e-3f) {
        cosine = (1.f + sqr(g) - sqr((1.f - sqr(g)) / (1.f - g + 2.f * g * random.x))) / (2.f * g);
    }
    const float sine = std::sqrt(std::max(1.f - sqr(cosine), 0.f));
    const float angle = 2.f * PI * random.y;
    return normalize(Matrix33::basisAround(forwards) * Dir(sine * std::cos(angle), sine * std::sin(angle), cosine));
}

float lane(const Rgb& color, const int channel) {
    return channel == 0 ? color.r : channel == 1 ? color.g : color.b;
}

NativeMtlData makeExitLayer() {
    NativeMtlData layer;
    layer.name = u"Subsurface exit";
    layer.translucency = Rgb::WHITE;
    layer.translucencyFraction = 1.f;
    layer.diffuse = Rgb::WHITE;
    return layer;
}

} // namespace

Subsurface Material::evalSubsurface(SurfaceContext& context) const {
    const NativeMtlData& layer = context.getLayer();
    const float radius = std::max(context.evalMono(layer.sssRadius), 0.f);
    return {.meanFreePath = context.evalReflectance(layer.sssScatterColor) * radius};
}

Optional<WalkExit> walkBeneath(SurfaceContext& entry, const Subsurface& medium, const Rgb& albedo) {
    PathSample& sample = entry.getSample();
    const Rgb extinction =
        mapLanes(medium.meanFreePath, [](const float path) { return 1.f / std::max(path, MIN_MEAN_FREE_PATH); });
    const Rgb scattering = mapLanes(albedo, toSingleScattering);

    // The light goes in as a diffuse surface would let it.
    const Dir inwards = -entry.getGeometryNormal();
    PathRay ray = entry.spawnRay(
        normalize(Matrix33::basisAround(inwards) * liftToHemisphere(sampleDisk(sample.sampler.nextPair()))));
    ray.weight = Rgb::WHITE;
    for (int step = 0; step < MAX_STEPS; ++step) {
        // Each channel chooses the distances as often as the others, and the weights make up for it.
        const Vector2 choice = sample.sampler.nextPair();
        const int channel = std::min(int(choice.x * 3.f), 2);
        const float distance = -std::log(1.f - std::min(choice.y, 0.99999f)) / lane(extinction, channel);
        ++sample.rayCount;
        const Optional<Hit> hit = sample.stage.scene.intersect(ray, 0.f, distance, sample.time);
        const float travelled = hit ? hit->distance : distance;
        const Rgb transmittance = mapLanes(extinction, [travelled](const float e) { return std::exp(-e * travelled); });
        if (hit) {
            ray.weight *= transmittance / average(transmittance);
            ray.travelled += hit->distance;
            return WalkExit{ray, *hit};
        }
        const Rgb density = extinction * transmittance;
        ray.weight *= scattering * density / average(density);
        ray.origin = ray.at(distance);
        ray.travelled += distance;
        ray.direction = samplePhase(ray.direction, medium.anisotropy, sample.sampler.nextPair());

        // Russian roulette, once the walk has lost most of what it carried.
        const float chance = std::min(maxComponent(ray.weight), 1.f);
        if (chance < 0.1f) {
            if (sample.sampler.next() >= chance) {
                return {};
            }
            ray.weight /= chance;
        }
    }
    return {};
}

const Material& getWalkExit() {
    static const SharedPtr<IMaterial> exit = makeExitLayer().createMaterial();
    return *Material::of(exit.get());
}

} // namespace Tamrix::Engine
