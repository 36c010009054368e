#include "tamrixmaxutils/shadowcatchermtl/rollout.h"

#include "tamrixmaxshared/contract/shadowcatchermtl.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"

namespace Tamrix {

namespace {

using Param = ShadowCatcherMtlParam;

constexpr int IDD_SHADOW_CATCHER_MTL = 6430;
constexpr int IDC_OFFSCREEN_LABEL = 6431;
constexpr int IDC_COMPOSITING_NOTE = 6432;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_SHADOW_CATCHER_MTL, {
    group(u"Matte/Shadow", {
        row({label(u"Enviro/Backplate:"), param(Param::BACKPLATE_COLOR), param(Param::BACKPLATE_TEXMAP)}),
        paramRow(Param::SHADOW_AMOUNT),
        paramRow(Param::ALPHA_MODE),
        paragraph(IDC_COMPOSITING_NOTE,
                  u"NOTE: When Alpha mode is set to \"For compositing\", directly visibile color of Shadow catcher "
                  u"material will be overriden to black. To compose the render correctly, make sure to override "
                  u"directlly visible environment color to black as well.", 5),
    }),
    group(u"Reflection properties", {
        row({label(u"Color:"), param(Param::COLOR_REFLECT), param(Param::REFLECT_COLOR_TEXMAP)}),
        paramRow(Param::REFLECT_LEVEL),
        paramRow(Param::REFLECT_GLOSSINESS, {param(Param::REFLECT_GLOSSINESS_TEXMAP)}),
        paramRow(Param::REFLECT_IOR, {param(Param::FRESNEL_IOR_TEXMAP)}),
        row({label(u"Bump:"), param(Param::BUMP_AMOUNT), param(Param::BUMP)}),
        param(Param::LEGACY_ENABLE),
    }),
    group(u"Project backplate options", {
        paramRow(Param::PROJECTION_MODE),
        param(Param::PRESERVE_ASPECT_RATIO),
        param(Param::USE_ENVIRO_OFFSCREEN),
        row({label(IDC_OFFSCREEN_LABEL, u"Off-screen color:"), param(Param::OFFSCREEN_COLOR),
             param(Param::OFFSCREEN_MAP)}),
        param(Param::PROJECT_REFLECTION_MAPS),
    }),
});
// clang-format on

class ShadowCatcherMtlDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool onScreen = values.is(Param::PROJECTION_MODE, ShadowCatcherProjection::SCREEN);
        return {
            {{Param::USE_ENVIRO_OFFSCREEN}, onScreen},
            {{Param::OFFSCREEN_COLOR, Param::OFFSCREEN_MAP}, onScreen && !values.isOn(Param::USE_ENVIRO_OFFSCREEN)},
        };
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        const bool onScreen = block->GetInt(Param::PROJECTION_MODE, t) == ShadowCatcherProjection::SCREEN;
        Utils::setDlgItemEnabled(dialog, IDC_OFFSCREEN_LABEL,
                                 onScreen && !block->GetInt(Param::USE_ENVIRO_OFFSCREEN, t));
        Utils::setParamsVisible(block, {Param::PRESERVE_ASPECT_RATIO}, false);
        Utils::setParamsVisible(block, {Param::LEGACY_ENABLE}, block->GetInt(Param::LEGACY_REFLECT, t) != 0);
    }
};

} // namespace

RolloutDesc describeShadowCatcherMtlRollout() {
    static ShadowCatcherMtlDlgProc proc;
    return {SHADOW_CATCHER_MTL_ROLLOUT, IDD_SHADOW_CATCHER_MTL, u"Tamrix Shadow Catcher Material", &proc};
}

} // namespace Tamrix
