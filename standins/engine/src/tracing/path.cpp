#include "standins/engine/src/tracing/path.h"

#include "standins/engine/src/framebuffer/postprocessing.h"
#include "standins/engine/src/render/rendersettings.h"
#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/layer.h"
#include "standins/engine/src/tracing/mediumwalk.h"
#include "standins/engine/src/tracing/shadows.h"
#include "standins/engine/src/tracing/subsurface.h"

namespace Tamrix::Engine {
namespace {

constexpr int BOUNCES_BEFORE_ROULETTE = 3;

/// Scales the colour down as a whole, which keeps its hue. A limit of 0 is none.
Rgb limitIntensity(const Rgb& color, const float limit) {
    const float intensity = maxComponent(color);
    return limit > 0.f && intensity > limit ? color * (limit / intensity) : color;
}

bool isAlwaysSolid(const AlphaMode mode) {
    return mode == AlphaMode::SOLID || mode == AlphaMode::SOLID_WITH_REFRACTION;
}

bool isAlwaysClear(const AlphaMode mode) {
    return mode == AlphaMode::CLEAR || mode == AlphaMode::CLEAR_WITH_REFRACTION;
}

/// Whether the camera sees the instance. Its node is what the viewport's selection and the list name, and its object id
/// that of an instance without data is 0.
bool isSelected(const RenderSelection& selection, const Scene& scene, const Instance& instance) {
    switch (selection.mode) {
    case RenderSelectedMode::DISABLED:
        return true;
    case RenderSelectedMode::VIEWPORT_SELECTION:
        return scene.getSelectedNodes().isListed(instance.getNode());
    case RenderSelectedMode::OBJECT_ID: {
        const Abstract::InstanceData* data = instance.getInstanceData();
        return (data ? data->getObjectId() : 0) == selection.objectId;
    }
    case RenderSelectedMode::LIST:
        return scene.getSelectedNodes().isListed(instance.getNode()) == selection.includeMode;
    }
    return true;
}

} // namespace

Path::Path(const PathSetup& setup, PathSample& sample, const CameraRay& first, const ArrayView<Rgb> layers,
           const ArrayView<Rgb> groupLight)
    : setup(setup),
      sample(sample),
      settings(sample.stage.settings),
      layers(layers),
      groupLight(groupLight),
      ray{first},
      from(first.from),
      to(first.to),
      airFrom(first.from) {}

void Path::findFirstHit() {
    if (const Optional<Hit>& hit = firstHit.emplace(sample.stage.scene.intersect(ray, from, to, sample.time)).hit) {
        __builtin_prefetch(hit->instance);
    }
}

void Path::prefetchFirstHit(const int step) const {
    if (!firstHit || !firstHit->hit) {
        return;
    }
    const Hit& hit = *firstHit->hit;
    const GeometryGroup& group = hit.instance->getGeometry();
    switch (step) {
    case 0:
        return group.prefetchHeader();
    case 1:
        return group.prefetchRecords(hit.primitive);
    default:
        group.prefetchCorners(hit.primitive);
        __builtin_prefetch(&hit.getMaterials());
    }
}

void Path::trace() {
    sample.sampler.beginBounce(0);
    enterGlobalVolume();
    while (advance()) {
    }
    writeLayers();
}

void Path::enterGlobalVolume() {
    const Material* const global =
        Material::of(sample.stage.scene.getGlobalVolumeMaterial().getMaterial(RayKind::NORMAL));
    if (!global) {
        return;
    }
    RayContext start(sample, ray);
    if (const NativeMtlData& layer = global->pickLayer(start, start.getCache()); layer.medium) {
        ray.media.enter(*layer.medium, start, start.getCache());
    }
}

bool Path::advance() {
    const Scene& scene = sample.stage.scene;
    ++sample.rayCount;
    const Optional<Hit> hit = firstHit ? std::exchange(firstHit, {})->hit : scene.intersect(ray, from, to, sample.time);
    if (const Optional<bool> goesOn = crossMedium(hit ? hit->distance : getEnviroDistance(settings, airFrom))) {
        return *goesOn;
    }
    if (!hit) {
        escape();
        return false;
    }
    const bool baking = bounces == 0 && sample.stage.camera.getProjectionType() == ProjectionType::TEXTURE_BAKE;
    const Material* material = Material::of(hit->getMaterials().getMaterial(ray.kind));
    const bool hidden = (baking && !scene.getBakeNodes().passes(hit->instance->getNode())) ||
                        (bounces == 0 && !isSelected(settings.renderSelection, scene, *hit->instance));
    if (!material || hidden) {
        return passBy(*hit);
    }
    return meet(*hit, *material);
}

bool Path::meet(const Hit& hit, const Material& material) {
    SurfaceContext context(sample, ray, hit);
    const NativeMtlData& layer = context.pickLayer(material);
    crossAir(context, hit.distance);

    const Rgb emitted = settings.fullShading ? setup.lighting.evalHit(context, litPoint) : Rgb::BLACK;
    receive(emitted);
    receiveInGroup({LightSource::Kind::NODE, hit.instance->getNode()}, emitted);

    // A light that lets all rays pass is still something to see.
    const bool showsLight = !emitted.isBlack() && getLightStrength(hit.getMaterials()) > 0.f;
    if (isAlwaysSolid(layer.alphaMode) || (showsLight && !isAlwaysClear(layer.alphaMode))) {
        settleAlpha(false);
    }

    const Rgb opacity = evalOpacity(context);
    const float stopChance = average(opacity);
    if (stopChance < 1.f && sample.sampler.next() >= stopChance) {
        ray.weight *= (Rgb::WHITE - opacity) / (1.f - stopChance);
        ray.media.cross(layer.medium.get(), context, context.getCache());
        return passBy(hit);
    }
    ray.weight *= opacity / stopChance;
    if (isAlwaysClear(layer.alphaMode)) {
        settleAlpha(true);
    }

    context.applyBump();
    const Bsdf bsdf(context);
    if (bounces == 0) {
        showSurface(context, bsdf);
    }
    if (const ShadowCatcher* catcher = material.getCatcher()) {
        catchShadows(context, bsdf, *catcher);
    }
    if (!settings.fullShading) {
        return false;
    }
    if (const float share = bsdf.getSubsurfaceShare(); share > 0.f) {
        // The light goes either beneath the surface or into its lobes, each as often as it is expected to give.
        const float beneath = share * average(bsdf.getSubsurfaceAlbedo());
        const float both = beneath + average(bsdf.getAlbedos().total());
        const float chance = both > 0.f ? beneath / both : 0.f;
        if (chance > 0.f && sample.sampler.next() < chance) {
            ray.weight *= share / chance;
            return scatterBeneath(context, material, bsdf);
        }
        ray.weight /= 1.f - chance;
    }
    const int emitterSamples = giBounces == 0 ? settings.emitterSamples : 1;
    const bool groupsLight = groupLight.size() >= setup.groups.size() && !setup.groups.isEmpty();
    receiveDirectLight(
        setup.lighting.sample(context, bsdf, emitterSamples, groupsLight ? &setup.groups : nullptr, groupLight));
    passOnGroupLight();
    return scatter(context, bsdf, emitterSamples);
}

bool Path::scatterBeneath(SurfaceContext& entry, const Material& material, const Bsdf& bsdf) {
    const Optional<WalkExit> exit = walkBeneath(entry, material.evalSubsurface(entry), bsdf.getSubsurfaceAlbedo());
    if (!exit) {
        return false;
    }
    settleAlpha(false);
    const Rgb weight = ray.weight * exit->ray.weight;
    ray = exit->ray;
    ray.weight = weight;
    SurfaceContext out(sample, ray, exit->hit);
    out.pickLayer(getWalkExit());
    const Bsdf outwards(out);
    const int emitterSamples = giBounces == 0 ? settings.emitterSamples : 1;
    receiveDirectLight(setup.lighting.sample(out, outwards, emitterSamples));
    return scatter(out, outwards, emitterSamples);
}

bool Path::passBy(const Hit& hit) {
    from = hit.getDistanceBeyond();
    return ++layersPassed <= settings.maxTransparentLayers;
}

bool Path::scatter(SurfaceContext& context, const Bsdf& bsdf, const int emitterSamples) {
    const NativeMtlData& layer = context.getLayer();
    const float choice = sample.sampler.next();
    const Optional<BsdfSample> scattered = bsdf.sample(choice, sample.sampler.nextPair());
    if (!scattered) {
        return false;
    }
    const bool refracted = scattered->lobe == REFRACT;
    if (refracted && ray.kind == RayKind::NORMAL && bsdf.refractsStraight()) {
        ray.weight *= scattered->weight;
        ray.media.cross(layer.medium.get(), context, context.getCache());
        return passBy(context.getHit());
    }
    if (!refracted || layer.alphaMode != AlphaMode::FROM_OPACITY_AND_REFRACTION) {
        settleAlpha(false);
    }
    // Shadow rays go through glass without caustics, so the light samples before it still count behind it.
    if (!refracted || layer.refractionMode == RefractionMode::CAUSTICS) {
        litPoint = {context.getPosition(), context.getHit().instance, context.getShadingNormal(), scattered->pdf,
                    emitterSamples};
    }

    ray = context.spawnRay(scattered->direction);
    ray.kind = getScatteredKind(ray.kind, scattered->lobe);
    ray.weight *= scattered->weight;
    from = airFrom = 0.f;
    to = INFINITE_FLOAT;
    environmentOverride = getEnvironmentOverride(layer, ray.kind);
    firstLobe = firstLobe ? firstLobe : scattered->lobe;
    giBounces += ray.kind == RayKind::NORMAL;
    sample.sampler.beginBounce(++bounces);

    if (bounces > settings.maxRayDepth) {
        receive(settings.exitRadiance);
        return false;
    }
    return survivesRoulette();
}

void Path::catchShadows(SurfaceContext& context, const Bsdf& bsdf, const ShadowCatcher& catcher) {
    const ShadowCatcherMtlData& record = catcher.record;
    float darkness = 0.f;
    Rgb added;
    if (settings.fullShading) {
        SurfaceContext matte(sample, ray, context.getHit());
        matte.pickLayer(catcher.matte);
        matte.applyBump();
        const Bsdf matteBsdf(matte);
        const DirectLight direct = setup.lighting.sampleAll(matte, matteBsdf, settings.emitterSamples);
        // The light that the photograph already holds is only there to tell where the shadows fall.
        float arriving = average(direct.light.total() - direct.catcherLight);
        float unshadowed = arriving + average(direct.shadowed - direct.catcherShadowed);
        if (!setup.lighting.samplesEnvironment()) {
            addEnvironmentShadow(matte, matteBsdf, arriving, unshadowed);
        }
        if (unshadowed > 0.f) {
            darkness = std::min(record.shadowAmount * (1.f - arriving / unshadowed), 1.f);
        }
        added = direct.catcherLight;
    }
    // What the reflection takes is not seen of the back plate.
    const Rgb plate = evalBackplate(context, record) * (Rgb::WHITE - bsdf.getAlbedos().reflect);
    const Rgb seen = plate * (Rgb(1.f - darkness) + added);
    if (bounces > 0) {
        receive(seen);
        return;
    }
    // For the shadow pass, what the shadows take away.
    light.shadowed += plate * darkness * ray.weight;
    switch (record.alphaMode) {
    case CatcherAlpha::SOLID:
        receive(seen);
        settleAlpha(false);
        break;
    case CatcherAlpha::COMPOSITING:
        // Only the shadow covers what is composited beneath.
        if (std::exchange(alphaOpen, false)) {
            light.alpha = 1.f - average(ray.weight) * (1.f - darkness);
        }
        break;
    case CatcherAlpha::TRANSPARENT:
        receive(seen);
        settleAlpha(true);
        break;
    }
}

void Path::addEnvironmentShadow(SurfaceContext& matte, const Bsdf& bsdf, float& arriving, float& unshadowed) {
    const Optional<BsdfSample> scattered = bsdf.sample(sample.sampler.next(), sample.sampler.nextPair());
    if (!scattered) {
        return;
    }
    PathRay skyward = matte.spawnRay(scattered->direction);
    skyward.kind = RayKind::NORMAL;
    RayContext away(sample, skyward);
    const float open = average(away.evalRadiance(sample.stage.scene.getEnvironment()) * scattered->weight);
    if (open > 0.f) {
        unshadowed += open;
        arriving += open * average(traceShadow(matte, scattered->direction));
    }
}

Rgb Path::evalBackplate(SurfaceContext& context, const ShadowCatcherMtlData& record) {
    if (bounces == 0 || record.projectionMode == CatcherProjection::UNCHANGED) {
        return context.evalRadiance(record.backplate);
    }
    if (record.projectionMode == CatcherProjection::ENVIRONMENT) {
        PathRay view;
        view.origin = context.getEyePosition();
        view.direction = normalize(context.getPosition() - view.origin);
        RayContext seenFromEye(sample, view);
        return seenFromEye.evalRadiance(record.backplate);
    }
    const Vector2 pixel = context.projectToImage(context.getPosition());
    const Pixel size = context.getImageSize();
    if (pixel.x >= 0.f && pixel.y >= 0.f && pixel.x < float(size.x) && pixel.y < float(size.y)) {
        return context.evalRadiance(record.backplate);
    }
    if (record.useOffscreenColor) {
        return context.evalRadiance(record.offscreen);
    }
    RayContext away(sample, ray);
    return away.evalRadiance(sample.stage.scene.getEnvironment());
}

Optional<bool> Path::crossMedium(const float end) {
    if (!ray.media.getCurrent()) {
        return {};
    }
    if (settings.fullShading) {
        receive(getMediumEmission(sample, ray, airFrom, end));
    }
    const MediumEvent event = sampleMediumCollision(sample, ray, airFrom, end);
    ray.weight *= event.collision.weight;
    if (std::isinf(event.collision.distance)) {
        return {};
    }
    return scatterInMedium(event);
}

bool Path::scatterInMedium(const MediumEvent& event) {
    const MediumCoefficients& medium = event.medium;
    const float distance = event.collision.distance;
    RayContext context(sample, ray);
    crossAir(context, distance);
    settleAlpha(false);
    if (!settings.fullShading) {
        return false;
    }
    PathRay scattered = ray;
    scattered.origin = ray.at(distance);
    scattered.travelled += distance;
    RayContext point(sample, scattered);
    const PhaseFunction phase(ray.direction, medium.directionality);
    firstLobe = firstLobe ? firstLobe : DIFFUSE;
    DirectLight direct;
    direct.light.diffuse = setup.lighting.sampleInMedium(point, phase);
    receiveDirectLight(direct);
    if (medium.singleBounce) {
        return false;
    }

    scattered.direction = phase.sample(sample.sampler.nextPair());
    scattered.kind = RayKind::NORMAL;
    litPoint = {scattered.origin, nullptr, ray.direction, phase.eval(scattered.direction), 1};
    ray = scattered;
    from = airFrom = 0.f;
    to = INFINITE_FLOAT;
    environmentOverride = nullptr;
    ++giBounces;
    sample.sampler.beginBounce(++bounces);
    if (bounces > settings.maxRayDepth) {
        receive(settings.exitRadiance);
        return false;
    }
    return survivesRoulette();
}

bool Path::survivesRoulette() {
    const float chance = maxComponent(ray.weight);
    if (bounces <= BOUNCES_BEFORE_ROULETTE || chance >= 1.f) {
        return chance > 0.f;
    }
    if (!(sample.sampler.next() < chance)) {
        return false;
    }
    ray.weight /= chance;
    return true;
}

void Path::escape() {
    RayContext context(sample, ray);
    // A finite depth lets the environment show through a medium that would otherwise swallow it.
    crossAir(context, getEnviroDistance(settings, airFrom));
    settleAlpha(true);
    if (settings.fullShading) {
        Rgb sunlight;
        const Rgb arriving = setup.lighting.evalEscape(context, litPoint, environmentOverride, &sunlight);
        receive(arriving);
        receiveInGroup({LightSource::Kind::ENVIRONMENT}, arriving - sunlight);
        receiveInGroup({LightSource::Kind::SUN}, sunlight);
    }
    for (int i = 0; bounces == 0 && i < setup.channels.size(); ++i) {
        if (const auto& [element, pass] = setup.channels[i]; pass->fromBackground) {
            layers[getElementLayer(i)] = pass->fromBackground(element, context);
        }
    }
}

void Path::crossAir(RayContext& context, const float distance) {
    const float start = std::exchange(airFrom, distance);
    ray.weight *= getMediumTransmission(sample, ray, start, distance);
    if (ray.kind == RayKind::NORMAL || !settings.fullShading) {
        return;
    }
    // Towards the background, a step that is long enough to keep its direction wherever the ray starts.
    const float end = std::isinf(distance) ? start + std::max(maxComponent(absolute(ray.at(start))), 1.f) : distance;
    Rgb glow;
    Rgb left = Rgb::WHITE;
    for (const Abstract::VolumeShader* atmospheric : setup.atmospherics) {
        Rgb color;
        Rgb transparency = Rgb::WHITE;
        atmospheric->shade(context, ray.at(start), ray.at(end), color, transparency);
        glow = glow * transparency + color;
        left *= transparency;
    }
    (firstLobe ? light.indirect.*firstLobe : light.volumetrics) += ray.weight * glow;
    ray.weight *= left;
}

void Path::receiveDirectLight(const DirectLight& direct) {
    if (bounces == 0) {
        light.direct = direct.light * ray.weight;
        light.shadowed += direct.shadowed * ray.weight;
    } else {
        const Rgb arriving = direct.light.total() * ray.weight;
        light.indirect.*firstLobe += giBounces > 0 ? limitIndirect(arriving) : arriving;
    }
}

void Path::receive(const Rgb& radiance) {
    const Rgb arriving = radiance * ray.weight;
    if (bounces == 0) {
        light.emission += arriving;
    } else {
        BsdfComponents& components = bounces == 1 ? light.direct : light.indirect;
        components.*firstLobe += giBounces > 1 ? limitIndirect(arriving) : arriving;
    }
}

void Path::passOnGroupLight() {
    for (int i = 0; i < setup.groups.size() && i < groupLight.size(); ++i) {
        layers[getElementLayer(setup.groups.getChannel(i))] += groupLight[i] * ray.weight;
        groupLight[i] = Rgb::BLACK;
    }
}

void Path::receiveInGroup(const LightSource& source, const Rgb& radiance) {
    if (!setup.groups.isEmpty() && groupLight.size() >= setup.groups.size() && !radiance.isBlack()) {
        setup.groups.add(source, radiance, groupLight);
        passOnGroupLight();
    }
}

Rgb Path::limitIndirect(const Rgb& arriving) const {
    return limitIntensity(arriving, settings.maxIndirectIntensity / sample.stage.postprocessing.getExposure());
}

void Path::settleAlpha(const bool transparent) {
    if (std::exchange(alphaOpen, false) && transparent) {
        light.alpha = 1.f - average(ray.weight);
    }
}

void Path::showSurface(SurfaceContext& context, const Bsdf& bsdf) {
    light.firstAlbedos = bsdf.getAlbedos();
    for (int i = 0; i < setup.channels.size(); ++i) {
        if (const auto& [element, pass] = setup.channels[i]; pass->fromSurface) {
            layers[getElementLayer(i)] = pass->fromSurface(element, context, bsdf);
        }
    }
}

void Path::writeLayers() {
    const float limit = settings.maxSampleIntensity / sample.stage.postprocessing.getExposure();
    layers[BEAUTY_LAYER] = limitIntensity(fromWideRadiance(light.getTotal()), limit).withAlpha(light.alpha);
    for (int i = 0; i < setup.channels.size(); ++i) {
        if (const auto& [element, pass] = setup.channels[i]; pass->fromPath) {
            const Rgb value = pass->fromPath(element, light);
            layers[getElementLayer(i)] = pass->holdsLight ? limitIntensity(value, limit) : value;
        } else if (pass->gathersLight) {
            layers[getElementLayer(i)] = limitIntensity(fromWideRadiance(layers[getElementLayer(i)]), limit);
        }
    }
    // One such sample would otherwise stay in its pixel for good.
    for (Rgb& layer : layers) {
        if (!isFinite(layer) || !std::isfinite(layer.a)) {
            layer = Rgb::BLACK.withAlpha(1.f);
        }
    }
}

} // namespace Tamrix::Engine
