#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>
#include <engine/solvers.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using Combo = Abstract::Rollout::ComboItem;
using RadioItem = Abstract::Rollout::RadioItem;

enum Control {
    IDC_LIGHT_SAMPLES_EDIT = 2016,
    IDC_LIGHT_SAMPLES_SPIN = 2018,
    IDC_DISPLACEMENT_WORLD_EDIT = 2049,
    IDC_DISPLACEMENT_WORLD_SPIN = 2050,
    IDC_DISPLACEMENT_SCREEN_EDIT = 2051,
    IDC_DISPLACEMENT_SCREEN_SPIN = 2052,
    IDC_DISPLACEMENT_BY_SCREEN = 2053,
    IDC_DISPLACEMENT_BY_WORLD = 2054,
    IDC_MAX_RAY_DEPTH_EDIT = 2108,
    IDC_MAX_RAY_DEPTH_SPIN = 2109,
    IDC_GI_AA_EDIT = 2143,
    IDC_GI_AA_SPIN = 2144,
    IDC_PRIMARY_SOLVER = 2162,
    IDC_MAX_SAMPLE_INTENSITY_EDIT = 2163,
    IDC_MAX_SAMPLE_INTENSITY_SPIN = 2164,
    IDC_SECONDARY_SOLVER = 2226,
    IDC_LOCK_SAMPLING = 2344,
    IDC_NEW_LIGHT_SOLVER = 2345,
    IDC_FORCE_PT = 2346,
    IDC_INTERACTIVE_PASSES_EDIT = 2374,
    IDC_INTERACTIVE_PASSES_SPIN = 2375,
    IDC_DENOISE_DURING_RENDER = 2535,
    IDC_STICKY_NOTE = 2536,
};

/// In the order shown; users see only the first ones, developers all.
constexpr Combo SOLVERS[] = {{int(GiSolver::NONE), u"None (biased)"},
                             {int(GiSolver::PATH_TRACING), u"Path Tracing"},
                             {int(GiSolver::GI_CACHE), u"GI Cache"},
                             {int(GiSolver::PHOTON_MAP), u"Photon Mapping"},
                             {int(GiSolver::VPL), u"VPLs"}};
constexpr int PRIMARY_SOLVERS_SHOWN = 2;
constexpr int SECONDARY_SOLVERS_SHOWN = 3;

/// How many of the solvers a list offers. A scene from a developer may hold another, which then shows as well.
int offeredSolvers(const int shown) {
    return Utils::isDevelopmentEnviro() ? int(std::size(SOLVERS)) : shown;
}

constexpr RadioItem DISPLACEMENT_TYPES[] = {
    {0, IDC_DISPLACEMENT_BY_SCREEN,
     u"When selected, displacement tessellation will be performed adaptively in the screen space. Parts of the scene "
     u"close to the camera are tessellated finer than distant ones."},
    {1, IDC_DISPLACEMENT_BY_WORLD,
     u"When selected, displacement tessellation will be performed absolutely in the world space.\nWarning: small "
     u"sizes on large objects can use up all the memory."}};
constexpr const char16_t* DISPLACEMENT_CAPTIONS[] = {u"Screen size (px):", u"World size (units):"};

/// Whether the solvers and the sampling balance matter: the progressive engine shades the whole picture.
bool samplingMatters(const int engine, const bool shading) {
    return shading && RenderEngine(engine) == RenderEngine::PROGRESSIVE;
}

class PerformanceRolloutSticky final : public GeneratedRollout {
public:
    PerformanceRolloutSticky(IMaxSettings& settings, const RolloutRow& row)
        : GeneratedRollout(settings, row, layout()) {}

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const bool primaryMatters = samplingMatters(readInt(Prop::RENDER_ENGINE), readBool(Prop::FULL_SHADING));
        const auto primary = GiSolver(readInt(Prop::PRIMARY_SOLVER));
        return {
            {{Prop::PRIMARY_SOLVER}, primaryMatters},
            {{Prop::SECONDARY_SOLVER},
             primaryMatters && primary != GiSolver::NONE && primary != GiSolver::PHOTON_MAP &&
                 primary != GiSolver::GI_CACHE},
        };
    }

private:
    static std::vector<RolloutGroup> layout() {
        return {{u"Global illumination",
                 {{Cell::combo(Prop::PRIMARY_SOLVER, IDC_PRIMARY_SOLVER, u"Primary solver:", SOLVERS,
                               u"Global illumination solver used for the primary (first) light bounce.\n"
                               u"None: disables GI, leaving only direct lighting.\n"
                               u"Path Tracing: an accurate brute force solution.",
                               offeredSolvers(PRIMARY_SOLVERS_SHOWN))},
                  {Cell::combo(Prop::SECONDARY_SOLVER, IDC_SECONDARY_SOLVER, u"Secondary solver:", SOLVERS,
                               u"Global illumination solver used for the secondary (second, third, ...) light "
                               u"bounces.\nNone: no further bounces.\nPath tracing: suggested for exteriors.\n"
                               u"GI Cache: suggested for interiors.",
                               offeredSolvers(SECONDARY_SOLVERS_SHOWN))}}},
                {u"",
                 {{{RolloutCell::Kind::LABEL, 0, IDC_STICKY_NOTE, 0,
                    u"NOTE: Settings below are optimal by default. There is no need to change them unless there is "
                    u"a problem or you know exactly what you are doing."}}}}};
    }
};

class PerformanceRollout final : public GeneratedRollout {
public:
    PerformanceRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const bool byScreen = readInt(Prop::DISPLACEMENT_TYPE) == 0;
        const bool matters = samplingMatters(readInt(Prop::RENDER_ENGINE), readBool(Prop::FULL_SHADING));
        return {
            {{Prop::DISPLACEMENT_SCREEN_SIZE}, byScreen},
            {{Prop::DISPLACEMENT_WORLD_SIZE}, !byScreen},
            {{Prop::GI_AA_BALANCE, Prop::MAX_SAMPLE_INTENSITY, Prop::LIGHT_SAMPLES_MULTIPLIER}, matters},
        };
    }

private:
    static std::vector<RolloutGroup> layout() {
        return {
            {u"",
             {{Cell::checkBox(Prop::LOCK_SAMPLING_PATTERN, IDC_LOCK_SAMPLING, u"Lock sampling pattern",
                              u"When enabled, the noise is locked in place in still frames and animations, which "
                              u"makes it less visible. Turn it off to get a different noise pattern in each frame, "
                              u"as some denoising applications need.\nDistributed or farm rendering may still differ "
                              u"from frame to frame.")},
              {Cell::checkBox(Prop::LIGHTS_NEW_SOLVER, IDC_NEW_LIGHT_SOLVER, u"New light solver",
                              u"Enables the new light solver added in Tamrix 1.7. This can speed up the rendering by "
                              u"a factor of 10 (especially when complex visibility and many lights are used). It will "
                              u"be turned on by default in the future.")}}},
            {u"Interactive rendering",
             {{Cell::spinner(Prop::INTERACTIVE_PASS_LIMIT, IDC_INTERACTIVE_PASSES_EDIT, IDC_INTERACTIVE_PASSES_SPIN,
                             u"Max passes:",
                             u"Limits the maximum number of passes rendered in the interactive rendering mode.\n"
                             u"Use 0 with interactive render regions: new or changed regions do not render once the "
                             u"limit is reached.")},
              {Cell::checkBox(Prop::INTERACTIVE_FORCE_PT, IDC_FORCE_PT, u"Force Path Tracing",
                              u"When on, Path Tracing will be always used as primary and secondary solver in "
                              u"interactive rendering, even when GI Cache is selected for regular rendering. This "
                              u"keeps the interactive rendering responsive, avoiding the cost of GI Cache "
                              u"precomputation.")},
              {Cell::checkBox(Prop::DENOISE_DURING_RENDER, IDC_DENOISE_DURING_RENDER,
                              u"Fast preview denoise during render",
                              u"When enabled, the image will be iteratively denoised during the render. This "
                              u"replaces a noisy render preview with a noiseless, albeit low-quality image that gets "
                              u"progressively refined as render converges. It can help to get a quick estimate of "
                              u"overall lighting in the scene.")}}},
            {u"Displacement",
             {{Cell::radio(Prop::DISPLACEMENT_TYPE, DISPLACEMENT_TYPES, DISPLACEMENT_CAPTIONS),
               Cell::spinner(Prop::DISPLACEMENT_SCREEN_SIZE, IDC_DISPLACEMENT_SCREEN_EDIT, IDC_DISPLACEMENT_SCREEN_SPIN,
                             u"", u""),
               Cell::worldSpinner(Prop::DISPLACEMENT_WORLD_SIZE, IDC_DISPLACEMENT_WORLD_EDIT,
                                  IDC_DISPLACEMENT_WORLD_SPIN, u"", u"")}}},
            {u"Speed vs. Accuracy balance",
             {{Cell::spinner(Prop::MAX_RAY_DEPTH, IDC_MAX_RAY_DEPTH_EDIT, IDC_MAX_RAY_DEPTH_SPIN, u"Max ray depth:",
                             u"The maximum number of light bounces.")}}},
            {u"Sampling balance",
             {{Cell::spinner(Prop::LIGHT_SAMPLES_MULTIPLIER, IDC_LIGHT_SAMPLES_EDIT, IDC_LIGHT_SAMPLES_SPIN,
                             u"Light Samples Multiplier:",
                             u"Number of direct lighting samples per each GI sample.\nDefault value of 2.0 works "
                             u"well in most cases.")},
              {Cell::spinner(Prop::GI_AA_BALANCE, IDC_GI_AA_EDIT, IDC_GI_AA_SPIN, u"GI vs. AA balance:",
                             u"Number of GI samples per each anti-aliasing sample.\nSetting this value under 2 or "
                             u"above 64 is not recommended.")},
              {Cell::spinner(Prop::MAX_SAMPLE_INTENSITY, IDC_MAX_SAMPLE_INTENSITY_EDIT, IDC_MAX_SAMPLE_INTENSITY_SPIN,
                             u"Max Sample Intensity:",
                             u"Maximum brightness of the secondary GI samples. This is the tradeoff between "
                             u"rendering performance and physical accuracy.\n20 is the default; 0 enables an "
                             u"unbiased mode.")}}},
        };
    }
};

} // namespace

Abstract::Rollout* makePerformanceRolloutSticky(const RolloutContext& context, const RolloutRow& row) {
    return new PerformanceRolloutSticky(context.renderer.getSettings(), row);
}

Abstract::Rollout* makePerformanceRollout(const RolloutContext& context, const RolloutRow& row) {
    return new PerformanceRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
