#include "standins/engine/src/render/rendersettings.h"

#include <engine/widegamut.h>

namespace Tamrix::Engine {
namespace {

constexpr int INTERACTIVE_UPDATE_INTERVAL_MS = 50;

} // namespace

RenderSettings RenderSettings::read(const Abstract::Settings& settings) {
    const auto whole = [&](const Prop::Id id) { return readClamped(settings, id).asInt(); };
    const auto real = [&](const Prop::Id id) { return readClamped(settings, id).asFloat(); };
    const bool interactive = settings.getBool(Prop::INTERACTIVE);
    const auto sizeType = DisplacementSizeType(whole(Prop::DISPLACEMENT_TYPE));
    const bool screenSize = sizeType == DisplacementSizeType::SCREEN;

    return {
        .interactive = interactive,
        .passLimit = whole(interactive ? Prop::INTERACTIVE_PASS_LIMIT : Prop::PASS_LIMIT),
        .timeLimitMs = interactive ? 0 : whole(Prop::TIME_LIMIT),
        .threadCount = whole(interactive ? Prop::INTERACTIVE_NUM_THREADS : Prop::NUM_THREADS),
        .updateIntervalMs = interactive ? INTERACTIVE_UPDATE_INTERVAL_MS : whole(Prop::VFB_UPDATE_INTERVAL),
        .subsampling = interactive ? whole(Prop::INTERACTIVE_SUBSAMPLING) : 0,
        .seed = std::uint32_t(whole(Prop::RANDOM_SEED)),
        .randomSampler = RandomSampler(whole(Prop::RANDOM_SAMPLER)),
        .fullShading = settings.getBool(Prop::FULL_SHADING),
        .pathsPerPass = whole(Prop::GI_AA_BALANCE),
        .emitterSamples = int(std::ceil(real(Prop::LIGHT_SAMPLES_MULTIPLIER))),
        .maxRayDepth = whole(Prop::MAX_RAY_DEPTH),
        .maxTransparentLayers = whole(Prop::MAX_TRANSPARENT_LAYERS),
        .exitRadiance = toWideRadiance(settings.getRgb(Prop::EXIT_COLOR)),
        .maxIndirectIntensity = real(Prop::MAX_SAMPLE_INTENSITY),
        .maxSampleIntensity = real(Prop::HIGHLIGHT_CLAMPING),
        .filterType = FilterType(whole(Prop::IMAGE_FILTER_TYPE)),
        .filterWidth = real(Prop::IMAGE_FILTER_WIDTH),
        .displacementSize = {sizeType,
                             real(screenSize ? Prop::DISPLACEMENT_SCREEN_SIZE : Prop::DISPLACEMENT_WORLD_SIZE)},
        .renderSelection = {RenderSelectedMode(whole(Prop::RENDER_SELECTED_MODE)),
                            whole(Prop::RENDER_SELECTED_OBJECT_ID),
                            settings.getBool(Prop::RENDER_SELECTED_INCLUDE_MODE)},
        .maxNormalDifference = real(Prop::MAX_NORMAL_DIFFERENCE),
        .bumpSharpness = real(Prop::TERMINATOR_BUMP_SHARPNESS),
        .shadowShift = real(Prop::TERMINATOR_SHADOW_SHIFT),
        .autoBump = settings.getBool(Prop::DISPLACEMENT_AUTO_BUMP),
        .enviroDistance = real(Prop::ENVIRO_DISTANCE),
        .lightSampling = LightSampling(whole(Prop::LIGHTS_SAMPLING_MODE)),
        .enviroSampler = EnviroSampler(whole(Prop::LIGHTS_ENVIRO_SAMPLER)),
        .portalFraction = real(Prop::LIGHTS_PORTAL_FRACTION),
        .embree = {settings.getBool(Prop::EMBREE_LOW_MEMORY), settings.getBool(Prop::EMBREE_HIGH_QUALITY),
                   settings.getBool(Prop::EMBREE_PRECISE), whole(Prop::HAIR_SUBDIVISIONS),
                   whole(Prop::ACCELERATION_STRUCTURE)},
    };
}

} // namespace Tamrix::Engine
