#include "tamrixmaxutils/displacementmod/rollout.h"

#include "tamrixmaxshared/contract/displacementmod.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"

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

class DisplacementModDlgProc final : public DlgProcBase {
    void onPaint(const TimeValue t, IParamBlock2* const block, HWND /*dialog*/) override {
        const bool overridesSize = block->GetInt(Param::OVERRIDE_SIZE, t);
        const auto sizeType = static_cast<DisplacementSizeType>(block->GetInt(Param::SIZE_TYPE, t));
        const std::pair<ParamID, bool> rules[] = {
            {Param::WATER_LEVEL, block->GetInt(Param::USE_WATER_LEVEL, t)},
            {Param::TEXMAP, block->GetInt(Param::MAP_SOURCE, t) == DisplacementMapSource::CUSTOM},
            {Param::SIZE_TYPE, overridesSize},
            {Param::SCREEN_SIZE, overridesSize && sizeType == DisplacementSizeType::SCREEN},
            {Param::WORLD_SIZE, overridesSize && sizeType == DisplacementSizeType::WORLD},
        };
        for (const auto& [id, enabled] : rules) {
            Utils::setParamsEnabled(block, {id}, enabled);
        }
    }
};

} // namespace

RolloutDesc describeDisplacementModRollout() {
    static DisplacementModDlgProc proc;
    return {DISPLACEMENT_MOD_ROLLOUT, IDD_DISPLACEMENT_MOD, u"Tamrix Displacement", &proc};
}

} // namespace Tamrix
