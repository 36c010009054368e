// The bidirectional engine: which of its algorithms runs, and how it merges photons.

#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using Combo = Abstract::Rollout::ComboItem;

enum Control {
    IDC_VCM_USE_MIS = 2027,
    IDC_PPM_ALPHA_EDIT = 2154,
    IDC_PPM_ALPHA_SPIN = 2155,
    IDC_PPM_RADIUS_EDIT = 2156,
    IDC_PPM_RADIUS_SPIN = 2157,
    IDC_VCM_MODE = 2244,
    IDC_VCM_PATHS_EDIT = 2245,
    IDC_VCM_PATHS_SPIN = 2246,
};

enum VcmMode { PT_MIS = 0, LT = 1, PPM = 2, BDPM = 3, BDPT = 4, VCM = 5 };

constexpr Combo VCM_MODES[] = {
    {PT_MIS, u"[PT+MIS] Path tracing + Next event est."}, {LT, u"[LT] Light tracing"},
    {PPM, u"[PPM] Progressive Photon mapping"},           {BDPM, u"[BDPM] Bidirectional PPM"},
    {BDPT, u"[BDPT] Bidirectional Path tracing"},         {VCM, u"[VCM] Vertex connection and merging"}};

class VcmRollout final : public GeneratedRollout {
public:
    VcmRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const int mode = readInt(Prop::VCM_MODE);
        const bool mergesPhotons = mode == PPM || mode == BDPM || mode == VCM;
        return {
            {{Prop::VCM_USE_MIS}, mode == BDPM || mode == BDPT || mode == VCM},
            {{Prop::PPM_INITIAL_RADIUS, Prop::PPM_ALPHA, Prop::PHOTONS_EMITTED}, mergesPhotons},
        };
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

} // namespace

Abstract::Rollout* makeVcmRollout(const RolloutContext& context, const RolloutRow& row) {
    return new VcmRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
