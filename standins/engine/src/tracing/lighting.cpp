#include "standins/engine/src/tracing/lighting.h"

#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/layer.h"
#include "standins/engine/src/tracing/shadows.h"

namespace Tamrix::Engine {
namespace {

bool isLit(const LitPoint& point, const ExcludedNodes& excluded) {
    return !point.instance || excluded.passes(point.instance->getNode());
}

/// The density of directions chosen evenly over the sphere.
constexpr float EVEN_PDF = 1.f / (4.f * PI);

Dir sampleSphere(const Vector2 random) {
    const float z = 1.f - 2.f * random.x;
    const float radius = std::sqrt(std::max(1.f - sqr(z), 0.f));
    const float angle = 2.f * PI * random.y;
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

} // namespace

/// Collects the light samples of one point.
class Lighting::Receiver {
public:
    Receiver(SurfaceContext& context, const Bsdf& bsdf, const LightSampling way)
        : context(context), bsdf(bsdf), alone(way == LightSampling::LIGHTS_ONLY) {}

    /// Weighs a sampled direction. A light may look different to the diffuse and to the glossy lobe, so `getRadiance`
    /// is asked by the kind of ray, and only for a lobe that responds.
    template <typename TGetRadiance>
    BsdfComponents respond(const Dir& direction, const float pdf, const TGetRadiance& getRadiance) const {
        const BsdfValue value = bsdf.eval(direction);
        const auto weigh = [&](const Lobe lobe, const float lobePdf) {
            // A lobe that scattering cannot send there leaves the light sample alone.
            if (!(pdf > 0.f) || (value.terms.*lobe).isBlack()) {
                return Rgb::BLACK;
            }
            const Rgb radiance = getRadiance(getScatteredKind(context.getRayKind(), lobe));
            return value.terms.*lobe * radiance * ((alone ? 1.f : getMisWeight(pdf, lobePdf)) / pdf);
        };
        return {weigh(DIFFUSE, value.diffusePdf), weigh(TRANSLUCENCY, value.translucencyPdf),
                weigh(REFLECT, value.reflectPdf), Rgb::BLACK};
    }

    /// The source is the light's position, or its direction.
    template <typename TSource>
    void addIfUnshadowed(const BsdfComponents& light, const TSource& source) {
        if (!light.total().isBlack()) {
            add(light, traceShadow(context, source));
        }
    }

    void add(const BsdfComponents& light, const Rgb& transmission) {
        if (!isFinite(light.total() * transmission)) {
            return;
        }
        for (const Lobe lobe : LOBES) {
            result.light.*lobe += light.*lobe * transmission;
        }
        result.shadowed += light.total() * (Rgb::WHITE - transmission);
        if (groups) {
            groups->add(source, light.total() * transmission, perGroup);
        }
        if (fromCatcherIlluminator) {
            result.catcherLight += light.total() * transmission;
            result.catcherShadowed += light.total() * (Rgb::WHITE - transmission);
        }
    }

    SurfaceContext& context;
    const Bsdf& bsdf;
    /// Whether the light samples are the only way to the lights.
    const bool alone;
    DirectLight result;

    /// Whether the light being added is one of those.
    bool fromCatcherIlluminator = false;

    /// Null when no light-select element asks.
    const LightGroups* groups = nullptr;
    ArrayView<Rgb> perGroup;
    /// That of the light being added.
    LightSource source;
};

RayKind getScatteredKind(const RayKind incoming, const Lobe lobe) {
    if (incoming == RayKind::NORMAL || lobe == DIFFUSE || lobe == TRANSLUCENCY) {
        return RayKind::NORMAL;
    }
    return lobe == REFLECT ? RayKind::REFLECTED : RayKind::REFRACTED;
}

const Abstract::Map* getEnvironmentOverride(const NativeMtlData& layer, const RayKind kind) {
    const bool overridden =
        (kind == RayKind::REFLECTED && layer.reflectOverride) || (kind == RayKind::REFRACTED && layer.refractOverride);
    return overridden ? layer.environmentOverride.get() : nullptr;
}

SurfaceLights::SurfaceLights(const Scene& scene, const SkySampler& sky, const float portalFraction)
    : revision(scene.getLightingRevision()),
      portalFraction(portalFraction),
      environmentSampler(scene, sky, portalFraction),
      emitters(scene) {}

bool SurfaceLights::isCurrent(const Scene& scene, const float fraction) const {
    return revision == scene.getLightingRevision() && portalFraction == fraction;
}

Lighting::Lighting(const Scene& scene, const SkySampler& sky, const SurfaceLights& surfaces,
                   const LightSampling sampling)
    : sampling(sampling),
      environment(scene.getEnvironment()),
      sky(sky),
      environmentSampler(surfaces.environmentSampler),
      emitters(surfaces.emitters),
      sun(scene.getSun()),
      shaders(scene.getLights()) {}

DirectLight Lighting::sample(SurfaceContext& context, const Bsdf& bsdf, const int emitterSamples,
                             const LightGroups* const groups, const ArrayView<Rgb> perGroup) const {
    return sample(context, bsdf, emitterSamples, sampling, groups, perGroup);
}

DirectLight Lighting::sampleAll(SurfaceContext& context, const Bsdf& bsdf, const int emitterSamples) const {
    return sample(context, bsdf, emitterSamples, LightSampling::BOTH, nullptr, {});
}

DirectLight Lighting::sample(SurfaceContext& context, const Bsdf& bsdf, const int emitterSamples,
                             const LightSampling way, const LightGroups* const groups,
                             const ArrayView<Rgb> perGroup) const {
    if (!bsdf.canBeLit()) {
        return {};
    }
    Receiver receiver(context, bsdf, way);
    receiver.groups = groups && !groups->isEmpty() ? groups : nullptr;
    receiver.perGroup = perGroup;
    if (way == LightSampling::BSDF_ONLY) {
        // Light shaders cannot be run into, so they are always asked.
        runShaders(receiver);
        return receiver.result;
    }
    if (!emitters.isEmpty()) {
        const float offset = context.getSample().sampler.next();
        for (int i = 0; i < emitterSamples; ++i) {
            sampleEmitter(receiver, (float(i) + offset) / float(emitterSamples), emitterSamples);
        }
    }
    if (samplesEnvironment() || (way == LightSampling::LIGHTS_ONLY && samplesEvenly())) {
        sampleSky(receiver);
    }
    if (sun.isShining() && sun.getExcludedNodes().passes(context.getNode())) {
        sampleSun(receiver);
    }
    runShaders(receiver);
    return receiver.result;
}

void Lighting::sampleEmitter(Receiver& receiver, const float choice, const int count) const {
    SurfaceContext& context = receiver.context;
    const Optional<EmitterSample> sample = emitters.sample(context.getPosition(), choice, context.getSample());
    if (!sample) {
        return;
    }
    PathRay ray = context.spawnRay(sample->direction);
    ray.origin = context.getPosition();
    SurfaceContext light(context.getSample(), ray, sample->hit);

    const float pdf = float(count) * emitters.getPdf(ray.origin, light);
    bool illuminatesCatchers = false;
    const BsdfComponents response = receiver.respond(ray.direction, pdf, [&](const RayKind kind) {
        const Material* material = Material::of(sample->hit.getMaterials().getMaterial(kind));
        if (!material) {
            return Rgb::BLACK;
        }
        ray.kind = kind;
        light.getCache()->count = 0;
        const NativeMtlData& layer = light.pickLayer(*material);
        const bool shines = !layer.selfIlluminationOnly && layer.emissionExcludeList.passes(context.getNode());
        illuminatesCatchers = illuminatesCatchers || layer.shadowcatcherIlluminator;
        return shines ? evalEmission(light) : Rgb::BLACK;
    });
    receiver.fromCatcherIlluminator = illuminatesCatchers;
    receiver.source = {LightSource::Kind::NODE, sample->hit.instance->getNode()};
    receiver.addIfUnshadowed(response, light.getPositionTowards(-ray.direction));
    receiver.fromCatcherIlluminator = false;
}

void Lighting::sampleSky(Receiver& receiver) const {
    SurfaceContext& context = receiver.context;
    const float choice = context.getSample().sampler.next();
    const Dir normal = context.getShadingNormal();
    const Optional<Dir> sampled = sampleEnvironment(context.getPosition(), normal, choice, context.getRandomPair());
    if (!sampled) {
        return;
    }
    const Dir direction = *sampled;
    const float pdf = getEnvironmentPdf(context.getPosition(), normal, direction);
    if (pdf == 0.f) {
        return;
    }
    const BsdfComponents response = receiver.respond(direction, pdf, [&](const RayKind kind) {
        PathRay ray = context.spawnRay(direction);
        ray.kind = kind;
        RayContext escaped(context.getSample(), ray);
        return evalEnvironment(escaped, getEnvironmentOverride(context.getLayer(), kind));
    });
    receiver.source = {LightSource::Kind::ENVIRONMENT};
    receiver.addIfUnshadowed(response, direction);
}

void Lighting::sampleSun(Receiver& receiver) const {
    const Dir direction = sun.getCone().sample(receiver.context.getRandomPair());
    const auto getRadiance = [&](const RayKind kind) { return sun.getRadiance(direction, kind); };
    receiver.source = {LightSource::Kind::SUN};
    receiver.addIfUnshadowed(receiver.respond(direction, sun.getCone().getPdf(direction), getRadiance), direction);
}

void Lighting::runShaders(Receiver& receiver) const {
    receiver.context.setBsdf(receiver.bsdf);
    for (const Abstract::LightShader* shader : shaders) {
        if (shader->excludedNodes.passes(receiver.context.getNode())) {
            BsdfComponents light;
            Rgb transmission = Rgb::WHITE;
            shader->illuminate(receiver.context, light, transmission);
            receiver.source = {LightSource::Kind::NODE, shader->node};
            receiver.add(light, transmission);
        }
    }
}

Rgb Lighting::evalHit(SurfaceContext& context, const LitPoint& from) const {
    const NativeMtlData& layer = context.getLayer();
    if (layer.emission.isBlack() || !isLit(from, layer.emissionExcludeList)) {
        return Rgb::BLACK;
    }
    const Rgb radiance = evalEmission(context);
    if (layer.selfIlluminationOnly) {
        // The look that a light shows to the camera is as little dimmed by its opacity as the light is.
        const bool isLight = getLightStrength(context.getHit().getMaterials()) > 0.f;
        return isLight ? radiance : radiance * evalOpacity(context);
    }
    return radiance * getHitWeight(from, float(from.emitterSamples) * emitters.getPdf(from.position, context));
}

Rgb Lighting::evalEscape(RayContext& context, const LitPoint& from, const Abstract::Map* environmentOverride,
                         Rgb* const sunPart) const {
    const Dir direction = context.getRay().direction;
    const Rgb radiance = evalEnvironment(context, environmentOverride) *
                         getHitWeight(from, getEnvironmentPdf(from.position, from.normal, direction));
    Rgb sunlight;
    if (sun.isShining() && sun.getCone().contains(direction) && isLit(from, sun.getExcludedNodes())) {
        sunlight =
            sun.getRadiance(direction, context.getRayKind()) * getHitWeight(from, sun.getCone().getPdf(direction));
    }
    if (sunPart) {
        *sunPart = sunlight;
    }
    return radiance + sunlight;
}

float Lighting::getHitWeight(const LitPoint& from, const float lightPdf) const {
    if (std::isinf(from.pdf) || lightPdf == 0.f) {
        return 1.f;
    }
    switch (sampling) {
    case LightSampling::LIGHTS_ONLY:
        return 0.f;
    case LightSampling::BSDF_ONLY:
        return 1.f;
    case LightSampling::BOTH:
        break;
    }
    return getMisWeight(from.pdf, lightPdf);
}

bool Lighting::samplesEvenly() const {
    return sampling == LightSampling::LIGHTS_ONLY && environmentSampler.isEmpty();
}

Optional<Dir> Lighting::sampleEnvironment(const Pos& receiver, const Dir& normal, const float choice,
                                          const Vector2 random) const {
    if (samplesEvenly()) {
        return sampleSphere(random);
    }
    return environmentSampler.sample(receiver, normal, choice, random);
}

float Lighting::getEnvironmentPdf(const Pos& receiver, const Dir& normal, const Dir& direction) const {
    return samplesEvenly() ? EVEN_PDF : environmentSampler.getPdf(receiver, normal, direction);
}

Rgb Lighting::evalEnvironment(RayContext& context, const Abstract::Map* environmentOverride) const {
    if (!environmentOverride) {
        return context.evalRadiance(environment);
    }
    float weight = 1.f;
    const Rgb color = environmentOverride->evalColor(context, context.getCache(), weight);
    return isFinite(color * weight) ? toWideRadiance(color * weight) : Rgb::BLACK;
}

} // namespace Tamrix::Engine
