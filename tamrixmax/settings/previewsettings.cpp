#include "tamrixmax/settings/maxsettings.h"

#include <engine/solvers.h>

namespace Tamrix {

void MaxSettings::applyPreviewSettings(const Abstract::Settings& source) {
    using namespace Prop;
    for (const Id id : {MTL_EDITOR_QUALITY, MTL_EDITOR_CUSTOM, MTL_EDITOR_LIGHTS_INTENSITY, MTL_EDITOR_LIGHTS_SIZE}) {
        set(id, source.get(id));
    }

    constexpr int PARABOLIC_FILTER = 3;
    const std::pair<Id, Property> forced[] = {
        {RENDER_ENGINE, int(RenderEngine::PROGRESSIVE)},
        {PRIMARY_SOLVER, int(GiSolver::PATH_TRACING)},
        {SECONDARY_SOLVER, int(GiSolver::PATH_TRACING)},
        {LIGHTS_SAMPLING_MODE, int(LightSampling::BSDF_ONLY)},
        {PASS_LIMIT, 1},
        {MAX_RAY_DEPTH, 6},
        {MAX_TRANSPARENT_LAYERS, 100},
        {EXIT_COLOR, Rgb(0.f, 0.f, 0.f)},
        {BG_COLOR, Rgb(0.25f, 0.25f, 0.25f)},
        {MAX_SAMPLE_INTENSITY, 3.f},
        {LIGHT_SAMPLES_MULTIPLIER, 2.f},
        {HIGHLIGHT_COMPRESSION, 2.f},
        {FILMIC_HIGHLIGHTS, 0.f},
        {FILMIC_SHADOWS, 0.f},
        {SATURATION, 0.f},
        {VIGNETTE_INTENSITY, 0.f},
        {BLOOM_GLARE_ENABLE, false},
        {SHARPENING_BLURRING_ENABLE, false},
        {RANDOM_SEED, -1},
        {GI_AA_BALANCE, 32},
        {IMAGE_FILTER_TYPE, PARABOLIC_FILTER},
        {IMAGE_FILTER_WIDTH, 1.5f},
    };
    for (const auto& [id, value] : forced) {
        set(id, value);
    }
}

} // namespace Tamrix
