#include "tamrixmaxutils/lightmtl/rollout.h"

#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"

#include <optional>

namespace Tamrix {

namespace {

using Param = LightMtlParam;

constexpr int IDD_LIGHT_MTL = 6420;
constexpr int IDC_EXCLUDE_LIST = 6421;
constexpr int IDC_EXCLUDE_PICK = 6422;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_LIGHT_MTL, {
    group(u"Emission color/texmap", {
        paramRow(Param::INTENSITY),
        row({label(u"Color:"), param(Param::COLOR), param(Param::TEXMAP_ON), param(Param::TEXMAP)}),
    }),
    group(u"Opacity", {
        row({param(Param::OPACITY_TEXMAP_ON), param(Param::OPACITY_TEXMAP)}),
    }),
    group(u"Light emission", {
        param(Param::EMIT_LIGHT),
        param(Param::OCCLUDE_OTHER),
        param(Param::TWOSIDED_EMISSION),
        param(Param::SHADOWCATCHER_ILLUMINATOR),
        paramRow(Param::DIRECTIONALITY),
        param(Param::NONDIRECTIONAL_FAKE),
        joined({custButton(IDC_EXCLUDE_LIST, u"Include/Exclude...").fills(), smallButton(IDC_EXCLUDE_PICK, u"+")}),
    }),
    group(u"Visibility", {
        param(Param::AFFECT_ALPHA),
        param(Param::VISIBLE_DIRECT),
        param(Param::VISIBLE_REFL),
        param(Param::VISIBLE_REFRACT),
        param(Param::VISIBLE_IN_MASKS),
        paramRow(Param::GBUFFER_OVERRIDE),
    }),
    group(u"Viewport display", {
        param(Param::DISPLAY_WIRE),
    }),
    param(Param::LEGACY_MODE),
});
// clang-format on

class LightMtlDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool emits = values.isOn(Param::EMIT_LIGHT);
        return {
            {{Param::OCCLUDE_OTHER, Param::TWOSIDED_EMISSION, Param::SHADOWCATCHER_ILLUMINATOR, Param::DIRECTIONALITY},
             emits},
            {{Param::NONDIRECTIONAL_FAKE}, emits && values.as<float>(Param::DIRECTIONALITY) > 0.f},
        };
    }

    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        exclusion.emplace(dialog, IDC_EXCLUDE_LIST, IDC_EXCLUDE_PICK, block, Param::EXCLUDE_LIST,
                          Param::EXCLUDE_LIST_INCLUDE_MOD, Utils::PickModeButton::Mode::ADD_SELECTION);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override { exclusion.reset(); }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        // Only old scenes set it, and only on loading.
        Utils::setParamsVisible(block, {Param::LEGACY_MODE}, false);
        if (exclusion) {
            exclusion->updateCaption();
            exclusion->setEnabled(block->GetInt(Param::EMIT_LIGHT, t) != 0);
        }
    }

    void onCommand(TimeValue, IParamBlock2*, HWND, const WPARAM command, LPARAM) override {
        if (exclusion) {
            exclusion->onCommand(command);
        }
    }

    /// While the rollout is open.
    std::optional<Utils::IncludeExcludeButtons> exclusion;
};

} // namespace

RolloutDesc describeLightMtlRollout() {
    static LightMtlDlgProc proc;
    return {LIGHT_MTL_ROLLOUT, IDD_LIGHT_MTL, u"Tamrix Light Material", &proc};
}

} // namespace Tamrix
