// The settings of the cache of secondary illumination, and the file that it is saved to or loaded from.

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

enum Control {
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

constexpr Combo PRECOMPUTATION_MODES[] = {
    {FROM_SCRATCH, u"Calculate from scratch"}, {LOAD, u"Load from file"}, {LOAD_AND_APPEND, u"Try to load + append"}};
constexpr Combo AFTER_RENDER[] = {{DISCARD, u"Discard"}, {SAVE, u"Save to file"}};
constexpr RadioItem PRESETS[] = {
    {0, IDC_GIC_PRESET_STILL,
     u"Configuration with short precomputation that works great in still frames, but might flicker in animations."},
    {1, IDC_GIC_PRESET_ANIMATION,
     u"Configuration with longer precomputation that aims at eliminating flickering in animations."}};
constexpr const char16_t* PRESET_CAPTIONS[] = {u"Still frame (fast precomputation)", u"Animation (flicker-free)"};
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

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const int precomputation = readInt(Prop::GI_CACHE_PRECOMPUTATION);
        const bool usesFile = precomputation != FROM_SCRATCH || readInt(Prop::GI_CACHE_AFTER_RENDER) != DISCARD;
        return {
            {{Prop::GI_CACHE_FILENAME, Utils::dialogItem(IDC_GIC_BROWSE)}, usesFile},
            // A cache loaded from its file is not saved back.
            {{Prop::GI_CACHE_AFTER_RENDER}, precomputation != LOAD},
        };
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

} // namespace

Abstract::Rollout* makeGiCacheRollout(const RolloutContext& context, const RolloutRow& row) {
    return new GiCacheRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
