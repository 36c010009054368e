#pragma once

#include "standins/engine/src/tracing/bsdf.h"
#include "standins/engine/src/tracing/emitters.h"
#include "standins/engine/src/tracing/lightgroups.h"
#include "standins/engine/src/tracing/phasefunction.h"
#include "standins/engine/src/tracing/portals.h"
#include "standins/engine/src/tracing/skysampler.h"
#include "standins/engine/src/tracing/sundisk.h"

#include <engine/lights.h>

namespace Tamrix::Engine {

/// The light that a point sends on along its ray, having got it straight from the lights.
struct DirectLight {
    BsdfComponents light;

    /// What it would send besides, were there no shadows.
    Rgb shadowed;

    /// The part of each of the two that comes from lights which brighten a shadow catcher rather than shade it.
    Rgb catcherLight;
    Rgb catcherShadowed;
};

/// The last point of a path at which the lights were sampled. Light that the path then runs into is weighed against
/// those samples.
struct LitPoint {
    Pos position;

    /// Null for the camera, whom no light excludes.
    const Instance* instance = nullptr;
    /// The shading normal there, by which the environment may have been sampled.
    Dir normal;

    /// Of the direction in which the path went on; infinite when no light sample could have gone there.
    float pdf = INFINITE_FLOAT;
    int emitterSamples = 0;
};

/// The kind of the ray that a lobe sends on.
RayKind getScatteredKind(RayKind incoming, Lobe lobe);

/// The map that a layer puts in place of the environment for such a ray, if any.
const Abstract::Map* getEnvironmentOverride(const NativeMtlData& layer, RayKind kind);

/// All the lights of a scene. Each is found both by sampling it and by running into it, and the weights of the two ways
/// add up to 1.
/// The scene's own surfaces that light it: those that shine and the portals. Walking every instance for them costs
/// a scene of many nodes more than a small pass does, so the render keeps them while the scene's lighting revision
/// and the share of the portals stay.
struct SurfaceLights {
    SurfaceLights(const Scene& scene, const SkySampler& sky, float portalFraction);

    bool isCurrent(const Scene& scene, float portalFraction) const;

    const std::int64_t revision;
    const float portalFraction;
    const EnvironmentSampler environmentSampler;
    const Emitters emitters;
};

class Lighting {
public:
    /// Keeps `surfaces`, which must outlive it.
    Lighting(const Scene& scene, const SkySampler& sky, const SurfaceLights& surfaces, LightSampling sampling);

    /// What the settings' way of sampling gets straight from the lights. With groups, also adds the light of each to
    /// its entry of `perGroup`.
    DirectLight sample(SurfaceContext& context, const Bsdf& bsdf, int emitterSamples,
                       const LightGroups* groups = nullptr, ArrayView<Rgb> perGroup = {}) const;

    /// All the light that sampling the lights finds, whatever the settings say: a shadow catcher needs it to tell
    /// where its shadows fall.
    DirectLight sampleAll(SurfaceContext& context, const Bsdf& bsdf, int emitterSamples) const;

    /// What a point inside a medium, where the context's ray starts, sends on along the phase function's way in.
    /// Light shaders do not reach into media.
    Rgb sampleInMedium(RayContext& context, const PhaseFunction& phase) const;

    /// Otherwise the environment is only found by the rays that run into it, unless the lights are sampled alone.
    bool samplesEnvironment() const { return !environmentSampler.isEmpty(); }

    /// What a path gets from the surface that it has run into.
    Rgb evalHit(SurfaceContext& context, const LitPoint& from) const;

    /// What it gets from the environment and the sun when it leaves the scene.
    /// `sunPart` receives the part of it that comes from the sun.
    Rgb evalEscape(RayContext& context, const LitPoint& from, const Abstract::Map* environmentOverride,
                   Rgb* sunPart = nullptr) const;

private:
    class Receiver;

    DirectLight sample(SurfaceContext& context, const Bsdf& bsdf, int emitterSamples, LightSampling way,
                       const LightGroups* groups, ArrayView<Rgb> perGroup) const;
    /// Of light that a path runs into, and that the lights could also have been sampled for with that density.
    float getHitWeight(const LitPoint& from, float lightPdf) const;

    void sampleEmitter(Receiver& receiver, float choice, int count) const;
    void sampleSky(Receiver& receiver) const;
    void sampleSun(Receiver& receiver) const;
    void runShaders(Receiver& receiver) const;
    Rgb evalEnvironment(RayContext& context, const Abstract::Map* environmentOverride) const;

    /// With the lights sampled alone, rays that run into the environment count for nothing, so an environment that
    /// has no table to be sampled by, a plain colour, is sampled evenly over the sphere.
    bool samplesEvenly() const;
    /// As the light samples choose their way to the environment, with its density by solid angle.
    Optional<Dir> sampleEnvironment(const Pos& receiver, const Dir& normal, float choice, Vector2 random) const;
    float getEnvironmentPdf(const Pos& receiver, const Dir& normal, const Dir& direction) const;

    const LightSampling sampling;
    const ColorOrMap& environment;
    const SkySampler& sky;
    const EnvironmentSampler& environmentSampler;
    const Emitters& emitters;
    const SunDisk sun;
    const Stack<Abstract::LightShader*> shaders;
};

} // namespace Tamrix::Engine
