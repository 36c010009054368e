// Virtual point lights, as a solver of the progressive engine and as an engine of their own. Both rollouts begin
// with the same clamping.

#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;

enum Control {
    IDC_VPL_CLAMPING_EDIT = 2256,
    IDC_VPL_CLAMPING_SPIN = 2258,
    IDC_VPL_EMITTED_EDIT = 2259,
    IDC_VPL_EMITTED_SPIN = 2260,
    IDC_VPL_BATCH_EDIT = 2261,
    IDC_VPL_BATCH_SPIN = 2262,
    IDC_VPL_USED_EDIT = 2263,
    IDC_VPL_USED_SPIN = 2264,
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

Abstract::Rollout* makeVplRollout(const RolloutContext& context, const RolloutRow& row) {
    return new VplRollout(context.renderer.getSettings(), row);
}

Abstract::Rollout* makeProgressiveVplRollout(const RolloutContext& context, const RolloutRow& row) {
    return new ProgressiveVplRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
