// The progressive photon-mapping engine.

#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;

enum Control {
    IDC_PPM_ALPHA_EDIT = 2154,
    IDC_PPM_ALPHA_SPIN = 2155,
    IDC_PPM_RADIUS_EDIT = 2156,
    IDC_PPM_RADIUS_SPIN = 2157,
    IDC_PPM_PHOTONS_EDIT = 2158,
    IDC_PPM_PHOTONS_SPIN = 2159,
    IDC_PPM_SAMPLES_EDIT = 2160,
    IDC_PPM_SAMPLES_SPIN = 2161,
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

} // namespace

Abstract::Rollout* makePpmRollout(const RolloutContext& context, const RolloutRow& row) {
    return new PpmRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
