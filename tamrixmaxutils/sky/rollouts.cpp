#include "tamrixmaxutils/sky/rollouts.h"

#include "tamrixlib/containers/stack.h"
#include "tamrixmaxshared/contract/skytex.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"

#include <engine/skyshader.h>
#include <host/paramblock.h>

namespace Tamrix {

namespace {

using Param = SkyParam;

/// Enables those parameters of a rollout that only some of the models have.
class SkyTexDlgProc final : public DlgProcBase {
public:
    SkyTexDlgProc(Stack<ParamID> params, Stack<SkyModel> models)
        : params(std::move(params)), models(std::move(models)) {}

private:
    void onPaint(const TimeValue t, IParamBlock2* const block, HWND /*dialog*/) override {
        const auto model = static_cast<SkyModel>(block->GetInt(Param::SKY_MODEL, t));
        Utils::setParamsEnabled(block, params, models.contains(model));
    }

    const Stack<ParamID> params;
    const Stack<SkyModel> models;
};

} // namespace

std::vector<RolloutDesc> describeSkyRollouts() {
    static SkyTexDlgProc mainProc({Param::TURBIDITY}, {SkyModel::PREETHAM, SkyModel::HOSEK_WILKIE});
    static SkyTexDlgProc morvFakeProc({Param::MORVFAKE_ZENITH_COLOR, Param::MORVFAKE_HORIZON_COLOR,
                                       Param::MORVFAKE_SUNDISK_AMOUNT, Param::MORVFAKE_SUNSIDE_AMOUNT},
                                      {SkyModel::MORV_FAKE});
    return {{.id = SkyRollout::MAIN, .title = u"Tamrix Sky Texmap", .proc = &mainProc},
            {.id = SkyRollout::MORV_FAKE,
             .title = u"Morvfake model parameters",
             .proc = &morvFakeProc,
             .flags = APPENDROLL_CLOSED}};
}

} // namespace Tamrix
