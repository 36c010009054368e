#include "tamrixlib/io/path.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>
#include <host/interface.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using Combo = Abstract::Rollout::ComboItem;
using RadioItem = Abstract::Rollout::RadioItem;

/// Counts that the spinners show in thousands.
constexpr float THOUSANDS = 1000.f;

enum Control {
    IDC_VCM_USE_MIS = 2027,
    IDC_PM_EMITTED_EDIT = 2145,
    IDC_PM_EMITTED_SPIN = 2146,
    IDC_PM_MAX_DEPTH_EDIT = 2147,
    IDC_PM_MAX_DEPTH_SPIN = 2148,
    IDC_PM_LOOKUP_EDIT = 2149,
    IDC_PM_LOOKUP_SPIN = 2150,
    IDC_PM_STORE_DIRECT = 2151,
    IDC_PPM_ALPHA_EDIT = 2154,
    IDC_PPM_ALPHA_SPIN = 2155,
    IDC_PPM_RADIUS_EDIT = 2156,
    IDC_PPM_RADIUS_SPIN = 2157,
    IDC_PPM_PHOTONS_EDIT = 2158,
    IDC_PPM_PHOTONS_SPIN = 2159,
    IDC_PPM_SAMPLES_EDIT = 2160,
    IDC_PPM_SAMPLES_SPIN = 2161,
    IDC_VCM_MODE = 2244,
    IDC_VCM_PATHS_EDIT = 2245,
    IDC_VCM_PATHS_SPIN = 2246,
    IDC_VPL_CLAMPING_EDIT = 2256,
    IDC_VPL_CLAMPING_SPIN = 2258,
    IDC_VPL_EMITTED_EDIT = 2259,
    IDC_VPL_EMITTED_SPIN = 2260,
    IDC_VPL_BATCH_EDIT = 2261,
    IDC_VPL_BATCH_SPIN = 2262,
    IDC_VPL_USED_EDIT = 2263,
    IDC_VPL_USED_SPIN = 2264,
    IDC_GIC_PRECISION_EDIT = 2357,
    IDC_GIC_PRECISION_SPIN = 2358,
    IDC_GIC_AFTER_RENDER = 2359,
    IDC_GIC_PRECOMPUTATION = 2360,
    IDC_GIC_VIZ = 2361,
    IDC_GIC_FILENAME = 2362,
    IDC_GIC_BROWSE = 2363,
    IDC_GIC_PRESET_STILL = 2364,
    IDC_GIC_PRESET_ANIMATION = 2371,
};

enum Precomputation { FROM_SCRATCH = 0, LOAD = 1, LOAD_AND_APPEND = 2 };
enum AfterRender { DISCARD = 0, SAVE = 1 };
enum VcmMode { PT_MIS = 0, LT = 1, PPM = 2, BDPM = 3, BDPT = 4, VCM = 5 };

constexpr Combo PRECOMPUTATION_MODES[] = {
    {FROM_SCRATCH, u"Calculate from scratch"}, {LOAD, u"Load from file"}, {LOAD_AND_APPEND, u"Try to load + append"}};
constexpr Combo AFTER_RENDER[] = {{DISCARD, u"Discard"}, {SAVE, u"Save to file"}};
constexpr RadioItem PRESETS[] = {
    {0, IDC_GIC_PRESET_STILL,
     u"Configuration with short precomputation that works great in still frames, but might flicker in animations."},
    {1, IDC_GIC_PRESET_ANIMATION,
     u"Configuration with longer precomputation that aims at eliminating flickering in animations."}};
constexpr const char16_t* PRESET_CAPTIONS[] = {u"Still frame (fast precomputation)", u"Animation (flicker-free)"};
constexpr Combo VCM_MODES[] = {
    {PT_MIS, u"[PT+MIS] Path tracing + Next event est."}, {LT, u"[LT] Light tracing"},
    {PPM, u"[PPM] Progressive Photon mapping"},           {BDPM, u"[BDPM] Bidirectional PPM"},
    {BDPT, u"[BDPT] Bidirectional Path tracing"},         {VCM, u"[VCM] Vertex connection and merging"}};

constexpr const char16_t* GI_CACHE_FILTER = u"Tamrix GI cache dump (*.gic)|*.gic";

/// A file to read when the cache is only loaded, and else one to write.
void browseGiCacheFile(Abstract::Rollout& rollout) {
    IMaxSettings& settings = rollout.getSettings();
    const TimeValue t = GetCOREInterface()->GetTime();
    const Io::Path current(settings.get(Prop::GI_CACHE_FILENAME, t).asString());
    const bool onlyReads = settings.get(Prop::GI_CACHE_PRECOMPUTATION, t).asInt() == LOAD &&
                           settings.get(Prop::GI_CACHE_AFTER_RENDER, t).asInt() == DISCARD;
    const HWND parent = GetCOREInterface()->GetMAXHWnd();
    const Io::Path chosen = onlyReads ? Utils::filenameOpenDlg(parent, u"Select file", GI_CACHE_FILTER, current)
                                      : Utils::filenameSaveDlg(parent, u"Save as", GI_CACHE_FILTER, {}, current);
    if (!chosen.isEmpty()) {
        settings.set(Prop::GI_CACHE_FILENAME, chosen.genericStr());
    }
}

class GiCacheRollout final : public GeneratedRollout {
public:
    GiCacheRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

    void updateEnableStates() override {
        const int precomputation = readInt(Prop::GI_CACHE_PRECOMPUTATION);
        const bool usesFile = precomputation != FROM_SCRATCH || readInt(Prop::GI_CACHE_AFTER_RENDER) != DISCARD;
        enable(Prop::GI_CACHE_FILENAME, usesFile);
        if (Abstract::Widget* const browse = findWidget(-1)) {
            browse->setEnabled(usesFile);
        }
        // A cache loaded from its file is not saved back.
        enable(Prop::GI_CACHE_AFTER_RENDER, precomputation != LOAD);
    }

private:
    static std::vector<RolloutGroup> layout() {
        return {
            {u"",
             {{Cell::spinner(Prop::GI_CACHE_PRECISION, IDC_GIC_PRECISION_EDIT, IDC_GIC_PRECISION_SPIN, u"Precision:",
                             u"Quality - time tradeoff for the GI cache. Low values precompute fast, but add bias "
                             u"and flickering; high values are slower and flicker-free. Very high values lower the "
                             u"share of lookups that the cache can answer."),
               Cell::checkBox(Prop::GI_CACHE_VISUALIZE, IDC_GIC_VIZ, u"Viz", u"")}}},
            {u"Save/load",
             {{Cell::combo(Prop::GI_CACHE_PRECOMPUTATION, IDC_GIC_PRECOMPUTATION, u"Precomputation:",
                           PRECOMPUTATION_MODES,
                           u"Determines how the GI cache for rendering is obtained:\n"
                           u"Calculate from scratch: computed anew for every frame.\n"
                           u"Load from file: loaded instead of computed, good for animations.\n"
                           u"Try to load + append: loaded, then computed on top and merged with it.")},
              {Cell::combo(Prop::GI_CACHE_AFTER_RENDER, IDC_GIC_AFTER_RENDER, u"After render:", AFTER_RENDER,
                           u"When set to 'Save', the GI cache will be saved to the specified file after rendering, "
                           u"possibly overwriting it.")},
              {{RolloutCell::Kind::TEXTEDIT, Prop::GI_CACHE_FILENAME, IDC_GIC_FILENAME, 0, u"Filename:",
                u"The path to save/load the cached secondary GI solution to/from."},
               Cell::button(IDC_GIC_BROWSE, u"[...]", browseGiCacheFile)}}},
            {u"Preset", {{Cell::radio(Prop::GI_CACHE_PRESET, PRESETS, PRESET_CAPTIONS)}}},
        };
    }

    bool isLeftOut(const RolloutCell& cell) const override {
        return cell.controlId == IDC_GIC_VIZ && !Utils::isDevelopmentEnviro();
    }
};

class VcmRollout final : public GeneratedRollout {
public:
    VcmRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

    void updateEnableStates() override {
        const int mode = readInt(Prop::VCM_MODE);
        enable(Prop::VCM_USE_MIS, mode == BDPM || mode == BDPT || mode == VCM);
        const bool mergesPhotons = mode == PPM || mode == BDPM || mode == VCM;
        for (const PropertyId id : {Prop::PPM_INITIAL_RADIUS, Prop::PPM_ALPHA, Prop::PHOTONS_EMITTED}) {
            enable(id, mergesPhotons);
        }
    }

private:
    static std::vector<RolloutGroup> layout() {
        return {
            {u"",
             {{Cell::checkBox(Prop::VCM_USE_MIS, IDC_VCM_USE_MIS, u"Use MIS",
                              u"Enables Multiple Importance Sampling in this engine. Have to be turned on to get any "
                              u"usable results.")},
              {Cell::combo(Prop::VCM_MODE, IDC_VCM_MODE, u"Mode:", VCM_MODES,
                           u"Which algorithm to use in this engine. The only 2 practical choices are [BDPT] and "
                           u"[VCM].")}}},
            {u"Modes with photon mapping:",
             {{Cell::spinner(Prop::PPM_ALPHA, IDC_PPM_ALPHA_EDIT, IDC_PPM_ALPHA_SPIN, u"Alpha (radius reduction):",
                             u"How fast will the radii in photon mapping shrink in subsequent iterations. The default "
                             u"value is mathematically proven to be optimal.")},
              {Cell::spinner(Prop::PPM_INITIAL_RADIUS, IDC_PPM_RADIUS_EDIT, IDC_PPM_RADIUS_SPIN,
                             u"Initial lookup radius [px]:",
                             u"The initial radius for progressive photon mapping. Increasing the value results in "
                             u"more splotches (bias), but efficiently removes fireflies (variance).")},
              {Cell::spinner(Prop::PHOTONS_EMITTED, IDC_VCM_PATHS_EDIT, IDC_VCM_PATHS_SPIN,
                             u"Paths (photons) per iteration (k):",
                             u"Number of photons to trace in each iteration. Increasing this value can help in the "
                             u"VCM mode, but also increases memory consumption.",
                             -1.f, THOUSANDS)}}},
        };
    }
};

class PhotonMapRollout final : public GeneratedRollout {
public:
    PhotonMapRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

private:
    static std::vector<RolloutGroup> layout() {
        return {
            {u"",
             {{Cell::checkBox(Prop::PHOTONS_STORE_DIRECT, IDC_PM_STORE_DIRECT, u"Store direct lighting", u"")},
              {Cell::spinner(Prop::PHOTONS_LOOKUP_COUNT, IDC_PM_LOOKUP_EDIT, IDC_PM_LOOKUP_SPIN, u"lookup count", u"")},
              {Cell::spinner(Prop::PHOTONS_EMITTED, IDC_PM_EMITTED_EDIT, IDC_PM_EMITTED_SPIN, u"Emitted photons (k)",
                             u"", -1.f, THOUSANDS)},
              {Cell::spinner(Prop::PHOTONS_MAX_DEPTH, IDC_PM_MAX_DEPTH_EDIT, IDC_PM_MAX_DEPTH_SPIN, u"Max depth",
                             u"")}}}};
    }
};

class PpmRollout final : public GeneratedRollout {
public:
    PpmRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

private:
    static std::vector<RolloutGroup> layout() {
        return {{u"",
                 {{Cell::spinner(Prop::PPM_PHOTONS_PER_ITERATION, IDC_PPM_PHOTONS_EDIT, IDC_PPM_PHOTONS_SPIN,
                                 u"Photons/iteration [k]:", u"", -1.f, THOUSANDS)},
                  {Cell::spinner(Prop::PPM_SAMPLES_PER_ITERATION, IDC_PPM_SAMPLES_EDIT, IDC_PPM_SAMPLES_SPIN,
                                 u"PT samples/iteration:", u"")},
                  {Cell::spinner(Prop::PPM_ALPHA, IDC_PPM_ALPHA_EDIT, IDC_PPM_ALPHA_SPIN, u"Alpha (radius reduction):",
                                 u"")},
                  {Cell::spinner(Prop::PPM_INITIAL_RADIUS, IDC_PPM_RADIUS_EDIT, IDC_PPM_RADIUS_SPIN,
                                 u"Initial lookup radius [px]:", u"")}}}};
    }
};

/// Both rollouts of virtual point lights begin with their clamping.
RolloutCell vplClamping() {
    return Cell::spinner(Prop::VPL_CLAMPING, IDC_VPL_CLAMPING_EDIT, IDC_VPL_CLAMPING_SPIN, u"Max intensity (clamping):",
                         u"");
}

/// The lights as a solver of the progressive engine.
class VplRollout final : public GeneratedRollout {
public:
    VplRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

private:
    static std::vector<RolloutGroup> layout() {
        return {{u"",
                 {{vplClamping()},
                  {Cell::spinner(Prop::VPL_EMITTED_COUNT, IDC_VPL_EMITTED_EDIT, IDC_VPL_EMITTED_SPIN,
                                 u"Emitted count [k]", u"", -1.f, THOUSANDS)},
                  {Cell::spinner(Prop::VPL_USED_COUNT, IDC_VPL_USED_EDIT, IDC_VPL_USED_SPIN, u"Used count:", u"")}}}};
    }
};

/// The lights as a render engine of their own.
class ProgressiveVplRollout final : public GeneratedRollout {
public:
    ProgressiveVplRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

private:
    static std::vector<RolloutGroup> layout() {
        return {
            {u"",
             {{vplClamping()},
              {Cell::spinner(Prop::VPL_BATCH_SIZE, IDC_VPL_BATCH_EDIT, IDC_VPL_BATCH_SPIN, u"VPLs per batch:", u"")}}}};
    }
};

} // namespace

Abstract::Rollout* makeGiCacheRollout(const RolloutContext& context, const RolloutRow& row) {
    return new GiCacheRollout(context.renderer.getSettings(), row);
}

Abstract::Rollout* makeVcmRollout(const RolloutContext& context, const RolloutRow& row) {
    return new VcmRollout(context.renderer.getSettings(), row);
}

Abstract::Rollout* makePhotonMapRollout(const RolloutContext& context, const RolloutRow& row) {
    return new PhotonMapRollout(context.renderer.getSettings(), row);
}

Abstract::Rollout* makePpmRollout(const RolloutContext& context, const RolloutRow& row) {
    return new PpmRollout(context.renderer.getSettings(), row);
}

Abstract::Rollout* makeVplRollout(const RolloutContext& context, const RolloutRow& row) {
    return new VplRollout(context.renderer.getSettings(), row);
}

Abstract::Rollout* makeProgressiveVplRollout(const RolloutContext& context, const RolloutRow& row) {
    return new ProgressiveVplRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
