#pragma once

#include "standins/engine/src/tracing/camera.h"
#include "standins/engine/src/tracing/lighting.h"
#include "standins/engine/src/tracing/passes.h"

namespace Tamrix::Engine {

struct MediumEvent;
struct ShadowCatcher;

/// A render element with its pass.
struct Channel {
    RenderElementData element;
    const Pass* pass = nullptr;
};

/// What paths need besides the stage, once the scene is built.
struct PathSetup {
    Lighting lighting;
    Stack<Abstract::VolumeShader*> atmospherics;
    Stack<Channel> channels;
    LightGroups groups;
};

/// One path from the camera into the scene.
class Path {
public:
    /// `layers` receives the beauty with its alpha and then each channel, in linear sRGB; it comes in black.
    /// `groupLight` has room for each light group, and comes in black too.
    Path(const PathSetup& setup, PathSample& sample, const CameraRay& first, ArrayView<Rgb> layers,
         ArrayView<Rgb> groupLight = {});

    /// Looks for what the camera ray meets ahead of `trace`, which then starts from there. The paths of a pixel look
    /// ahead together, so that their waits for the memory of the meshes that they hit overlap.
    void findFirstHit();
    /// The steps, each to be taken for all of the pixel's paths before the next, that ask for what shading the first
    /// hit reads.
    static constexpr int FIRST_HIT_PREFETCH_STEPS = 3;
    void prefetchFirstHit(int step) const;

    void trace();

private:
    // Those that answer a bool tell whether the path goes on.

    bool advance();
    /// Puts the ray into the scene's global volume, if it has one.
    void enterGlobalVolume();
    bool meet(const Hit& hit, const Material& material);
    bool passBy(const Hit& hit);
    bool scatter(SurfaceContext& context, const Bsdf& bsdf, int emitterSamples);
    /// For the light that goes beneath the surface: where it comes out, it goes on as from a diffuse surface.
    bool scatterBeneath(SurfaceContext& entry, const Material& material, const Bsdf& bsdf);
    void catchShadows(SurfaceContext& context, const Bsdf& bsdf, const ShadowCatcher& catcher);
    Rgb evalBackplate(SurfaceContext& context, const ShadowCatcherMtlData& record);

    /// Adds one look at an environment that is not sampled as a light to the catcher's account of its light.
    void addEnvironmentShadow(SurfaceContext& matte, const Bsdf& bsdf, float& arriving, float& unshadowed);
    /// Adds what a medium emits up to `end`. Where the ray collides with a scattering medium before that, whether the
    /// path goes on from there.
    Optional<bool> crossMedium(float end);
    bool scatterInMedium(const MediumEvent& event);
    bool survivesRoulette();
    void escape();

    void crossAir(RayContext& context, float distance);
    void receiveDirectLight(const DirectLight& direct);
    void receive(const Rgb& radiance);
    /// Hands what the groups got since the last call on to their channels, as far as it reaches the camera.
    void passOnGroupLight();
    void receiveInGroup(const LightSource& source, const Rgb& radiance);
    Rgb limitIndirect(const Rgb& arriving) const;

    void settleAlpha(bool transparent);
    void showSurface(SurfaceContext& context, const Bsdf& bsdf);
    void writeLayers();

    const PathSetup& setup;
    PathSample& sample;
    const RenderSettings& settings;
    const ArrayView<Rgb> layers;
    const ArrayView<Rgb> groupLight;

    PathRay ray;
    /// A search for what the ray meets, made ahead of the path's first step.
    struct SearchedHit {
        /// Nothing when the ray meets nothing.
        Optional<Hit> hit;
    };
    /// What `findFirstHit` has found, until the first step of the path takes it; nothing before it has searched.
    Optional<SearchedHit> firstHit;

    /// What is left of the ray to search, and where the air that has not been crossed yet begins.
    float from;
    float to;
    float airFrom;

    int bounces = 0;
    int layersPassed = 0;

    /// Since the first diffuse one, and with it.
    int giBounces = 0;
    Lobe firstLobe = nullptr;
    LitPoint litPoint;
    const Abstract::Map* environmentOverride = nullptr;

    /// So far the path has only gone through things, so that the pixel may yet turn out transparent.
    bool alphaOpen = true;
    PathLight light;
};

} // namespace Tamrix::Engine
