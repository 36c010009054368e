#include "tamrixmaxutils/displacementmod/rollout.h"

#include "tamrixmaxshared/contract/displacementmod.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"

namespace Tamrix {

namespace {

using Param = DisplacementModParam;

constexpr int IDD_DISPLACEMENT_MOD = 5997;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_DISPLACEMENT_MOD, {
    paramRow(Param::LEVEL_MIN),
    paramRow(Param::LEVEL_MAX),
    row({param(Param::USE_WATER_LEVEL), param(Param::WATER_LEVEL)}),
    group(u"Displacement map", {
        param(Param::MAP_SOURCE, DisplacementMapSource::MATERIAL),
        row({param(Param::MAP_SOURCE, DisplacementMapSource::CUSTOM), param(Param::TEXMAP)}),
    }),
    group(u"Subdivision quality", {
        param(Param::OVERRIDE_SIZE),
        row({param(Param::SIZE_TYPE, static_cast<int>(DisplacementSizeType::SCREEN)), param(Param::SCREEN_SIZE)}),
        row({param(Param::SIZE_TYPE, static_cast<int>(DisplacementSizeType::WORLD)), param(Param::WORLD_SIZE)}),
    }),
});
// clang-format on

/// The sizes and the water level switch their spinners' arrows, not their fields.
class DisplacementModDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool overridesSize = values.isOn(Param::OVERRIDE_SIZE);
        return {
            {{arrowsOf(Param::WATER_LEVEL)}, values.isOn(Param::USE_WATER_LEVEL)},
            {{Param::TEXMAP}, values.as<int>(Param::MAP_SOURCE) == DisplacementMapSource::CUSTOM},
            {{Param::SIZE_TYPE}, overridesSize},
            {{arrowsOf(Param::SCREEN_SIZE)},
             overridesSize && values.is(Param::SIZE_TYPE, DisplacementSizeType::SCREEN)},
            {{arrowsOf(Param::WORLD_SIZE)}, overridesSize && values.is(Param::SIZE_TYPE, DisplacementSizeType::WORLD)},
        };
    }
};

} // namespace

RolloutDesc describeDisplacementModRollout() {
    static DisplacementModDlgProc proc;
    return {DISPLACEMENT_MOD_ROLLOUT, IDD_DISPLACEMENT_MOD, u"Tamrix Displacement", &proc};
}

} // namespace Tamrix
