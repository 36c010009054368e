#pragma once

#include "standins/engine/src/scene/embree.h"
#include "standins/engine/src/tracing/sampler.h"
#include <engine/primitives.h>
#include <engine/propertydescriptor.h>
#include <engine/settings.h>

#include <engine/solvers.h>

namespace Tamrix::Engine {

/// A setting, brought into its range.
inline Property readClamped(const Abstract::Settings& settings, const Prop::Id id) {
    return PropertyDescriptor::get(id)->clamp(settings.get(id));
}

/// Which nodes the camera sees: all of them, or those named by the viewport's selection, by their object id or by a
/// list. The others are still seen by every other ray.
enum class RenderSelectedMode { DISABLED, VIEWPORT_SELECTION, OBJECT_ID, LIST };

struct RenderSelection {
    RenderSelectedMode mode = RenderSelectedMode::DISABLED;
    int objectId = 0;
    /// For the list: whether it holds the nodes seen, or those hidden.
    bool includeMode = true;
};

/// How the environment is sampled as a light: by a coarse or a fine table of its brightness, the coarse one also
/// compensated for what surfaces find on their own, or by tables that also follow the cosine to the surface.
enum class EnviroSampler { FAST, PRECISE, FAST_COMPENSATED, NORMAL_COMPENSATED, NORMAL };

enum class FilterType { NONE, BOX, TENT, PARABOLIC, SYMMETRIC_TENT, HANN, BLACKMAN_HARRIS };

/// What the path tracer uses of the settings, copied so that the render threads need not touch the store.
struct RenderSettings {
    bool interactive = false;

    /// 0 is no limit.
    int passLimit = 0;
    int timeLimitMs = 0;

    int threadCount = 0;
    int updateIntervalMs = 0;
    /// How many coarser pictures come before the first pass: 0 is none.
    int subsampling = 0;
    std::uint32_t seed = 0;
    RandomSampler randomSampler = RandomSampler::IMPROVED;

    bool fullShading = true;
    int pathsPerPass = 1;
    int emitterSamples = 1;
    int maxRayDepth = 1;
    int maxTransparentLayers = 1;
    Rgb exitRadiance;

    /// For an exposure of 1; 0 is no limit.
    float maxIndirectIntensity = 0.f;
    float maxSampleIntensity = 0.f;

    FilterType filterType = FilterType::NONE;
    float filterWidth = 1.f;
    DisplacementSize displacementSize;
    RenderSelection renderSelection;
    /// How far a shading normal may turn from the true one: 1 less their cosine.
    float maxNormalDifference = 1.f;
    /// The power of the shadowing that keeps bumps from ending in a hard terminator; 0 is none.
    float bumpSharpness = 0.f;
    /// How much of a smooth surface's shadow rays start from the true surface rather than the smooth one: 1 is all.
    float shadowShift = 1.f;
    /// Whether a displaced surface is also shaded by its displacement maps, finer than its facets.
    bool autoBump = false;
    /// How far rays that leave the scene cross media and atmospherics; 0 is all the way.
    float enviroDistance = 0.f;
    LightSampling lightSampling = LightSampling::BOTH;
    EnviroSampler enviroSampler = EnviroSampler::FAST_COMPENSATED;
    /// Beside an environment map, the share of the choices of a direction towards the environment that go to the
    /// portals.
    float portalFraction = 0.75f;
    EmbreeBuild embree;

    static RenderSettings read(const Abstract::Settings& settings);
};

/// Where a ray that leaves the scene stops crossing media and atmospherics, for one that has come `from` so far.
inline float getEnviroDistance(const RenderSettings& settings, const float from) {
    return settings.enviroDistance > 0.f ? std::max(settings.enviroDistance, from) : INFINITE_FLOAT;
}

} // namespace Tamrix::Engine
