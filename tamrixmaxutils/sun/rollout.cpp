#include "tamrixmaxutils/sun/rollout.h"

#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"
#include "tamrixmaxutils/framework/temperatureswatch.h"
#include "tamrixmaxutils/sky/environment.h"
#include "tamrixmaxutils/sun/sunobject.h"

#include <optional>

namespace Tamrix {

namespace {

using Param = SunParam;

constexpr int IDD_SUN = 5605;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_SUN, {
    row({param(Param::ON), param(Param::TARGETED)}),
    paramRow(Param::INTENSITY),
    paramRow(Param::SIZE_MULTIPLIER),
    group(u"Color", {
        row({param(Param::COLOR_MODE, SunColorSource::DIRECT), param(Param::COLOR_DIRECT), space()}),
        row({param(Param::COLOR_MODE, SunColorSource::KELVIN), param(Param::BLACKBODY_TEMPERATURE),
             colorSwatch(SunControl::TEMPERATURE_PREVIEW)}),
        row({param(Param::COLOR_MODE, SunColorSource::REALISTIC), param(Param::TEXTURED), space()}),
    }),
    group(u"Visibility", {
        param(Param::VISIBLE_DIRECTLY),
        param(Param::VISIBLE_REFL),
        param(Param::VISIBLE_REFR),
    }),
    joined({custButton(SunControl::EXCLUDE_LIST, u"Include/Exclude...").fills(),
            smallButton(SunControl::PICK_EXCLUDED, u"+")}),
    custButton(SunControl::ADD_SKY, u"Add TamrixSky environment"),
    row({param(Param::LIGHTMIX_BAKE_ON), param(Param::LIGHTMIX_BAKE_COLOR)}),
});
// clang-format on

class SunProc final : public EnablingDlgProc {
    struct Controls {
        Controls(const HWND dialog, IParamBlock2* const block)
            : addSky(Utils::getButton(dialog, SunControl::ADD_SKY)),
              exclusion(dialog, SunControl::EXCLUDE_LIST, SunControl::PICK_EXCLUDED, block, Param::EXCLUDE_LIST,
                        Param::EXCLUDE_LIST_INCLUDE_MOD, Utils::PickModeButton::Mode::ALWAYS_PICK) {}

        Utils::ControlPtr<ICustButton> addSky;
        Utils::IncludeExcludeButtons exclusion;
    };

    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        controls.emplace(dialog, block);
        const auto* const sun = dynamic_cast<SunObject*>(block->GetOwner());
        Utils::setParamsEnabled(block, {Param::TARGETED}, !sun || !sun->belongsToDaylightSystem());
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND /*dialog*/) override { controls.reset(); }

    std::vector<Rule> getRules(const BlockValues& values) const override {
        const int colorMode = values.as<int>(Param::COLOR_MODE);
        return {
            {{Param::COLOR_DIRECT}, colorMode == SunColorSource::DIRECT},
            {{Param::BLACKBODY_TEMPERATURE}, colorMode == SunColorSource::KELVIN},
            {{Param::TEXTURED}, colorMode == SunColorSource::REALISTIC},
        };
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        if (!controls) {
            return;
        }
        Utils::showTemperature(dialog, SunControl::TEMPERATURE_PREVIEW,
                               block->GetFloat(Param::BLACKBODY_TEMPERATURE, t));
        controls->exclusion.updateCaption();
        EnablingDlgProc::onPaint(t, block, dialog);
        // Only baking a LightMix sets this colour.
        const bool isTinted = block->GetColor(Param::LIGHTMIX_BAKE_COLOR, t) != Color(1.f, 1.f, 1.f);
        Utils::setParamsVisible(block, {Param::LIGHTMIX_BAKE_ON, Param::LIGHTMIX_BAKE_COLOR}, isTinted);
        Utils::setParamsEnabled(block, {Param::LIGHTMIX_BAKE_COLOR}, false);
    }

    void onCommand(TimeValue, IParamBlock2*, HWND /*dialog*/, const WPARAM command, LPARAM) override {
        if (!controls || controls->exclusion.onCommand(command)) {
            return;
        }
        if (LOWORD(command) == SunControl::ADD_SKY && addSkyEnvironment()) {
            ICustButton& button = *controls->addSky;
            button.Disable();
            button.SetText(u"Environment map added");
            button.SetType(CBT_CHECK);
            button.SetCheck(TRUE);
        }
    }

    /// While the rollout is open.
    std::optional<Controls> controls;
};

} // namespace

RolloutDesc describeSunRollout() {
    static SunProc proc;
    return {SUN_ROLLOUT, IDD_SUN, u"Tamrix Sun", &proc};
}

} // namespace Tamrix
