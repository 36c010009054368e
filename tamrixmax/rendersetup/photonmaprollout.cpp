// Photon mapping as a solver of the progressive engine.

#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;

enum Control {
    IDC_PM_EMITTED_EDIT = 2145,
    IDC_PM_EMITTED_SPIN = 2146,
    IDC_PM_MAX_DEPTH_EDIT = 2147,
    IDC_PM_MAX_DEPTH_SPIN = 2148,
    IDC_PM_LOOKUP_EDIT = 2149,
    IDC_PM_LOOKUP_SPIN = 2150,
    IDC_PM_STORE_DIRECT = 2151,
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

} // namespace

Abstract::Rollout* makePhotonMapRollout(const RolloutContext& context, const RolloutRow& row) {
    return new PhotonMapRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
