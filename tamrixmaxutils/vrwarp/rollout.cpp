#include "tamrixmaxutils/vrwarp/rollout.h"

#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxshared/ui/tooltips.h"
#include "tamrixmaxutils/vrwarp/vrwarp.h"

#include <host/paramblock.h>

#include <optional>

namespace Tamrix {

namespace {

using Param = VrWarpParam;
using Control = VrWarpControl;

constexpr int IDD_VR_WARP = 6338;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_VR_WARP, {
    label(u"Name of the warp"),
    param(Param::NAME),
    group(u"Target panorama", {
        label(u"Warp target camera"),
        joined({param(Param::PICK_CAMERA), smallButton(Control::SELECT_CAMERA, u">")}),
        label(u"Filename of target"),
        row({param(Param::TARGET), label(u".jpg")}),
    }),
    group(u"Appearance", {
        paramRow(Param::SIZE),
        row({param(Param::DEPTH_OVERRIDE), param(Param::DEPTH)}),
    }),
    group(u"Visibility from cameras", {
        joined({custButton(Control::INCLUDE_EXCLUDE, u"[Include/exclude...]").fills(),
                smallButton(Control::PICK_LISTED, u"+")}),
    }),
    paragraph(0, u"NOTE - Save to Tamrix JPEG image format to embed the Warp Helper information.", 3),
});
// clang-format on

class WarpDlgProc final : public DlgProcBase {
    struct Controls {
        Controls(const HWND dialog, IParamBlock2* const block)
            : selectCamera(Utils::getButton(dialog, Control::SELECT_CAMERA)),
              listButton(Utils::getButton(dialog, Control::INCLUDE_EXCLUDE)),
              exclusion(dialog, Control::INCLUDE_EXCLUDE, Control::PICK_LISTED, block, Param::CAMERA_LIST,
                        Param::INCLUDE_MOD, Utils::PickModeButton::Mode::ALWAYS_PICK) {}

        Utils::ControlPtr<ICustButton> selectCamera;
        Utils::ControlPtr<ICustButton> listButton;
        Utils::IncludeExcludeButtons exclusion;
    };

    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        controls.emplace(dialog, block);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override { controls.reset(); }

    void onCommand(const TimeValue t, IParamBlock2* const block, HWND, const WPARAM command, LPARAM) override {
        if (!controls || controls->exclusion.onCommand(command)) {
            return;
        }
        if (LOWORD(command) == Control::SELECT_CAMERA) {
            if (INode* const camera = block->GetINode(Param::PICK_CAMERA, t)) {
                Utils::selectNode(camera);
            }
        }
    }

    void onPaint(TimeValue, IParamBlock2* const block, HWND) override {
        if (controls) {
            controls->exclusion.updateCaption(u"camera", u"cameras");
        }
        const ParamID depth[] = {Param::DEPTH};
        Utils::setParamsEnabled(block, depth, block->GetInt(Param::DEPTH_OVERRIDE, 0) != 0);
    }

    void setTooltips(IParamMap2*) override {
        if (!controls) {
            return;
        }
        Utils::setLocalizedTooltip(*controls->selectCamera, u"Select this camera in the viewport.");
        Utils::setLocalizedTooltip(*controls->listButton,
                                   u"Opens the include/exclude list of cameras from which the warp can be seen.");
    }

    /// While the rollout is open.
    std::optional<Controls> controls;
};

} // namespace

RolloutDesc describeVrWarpRollout() {
    static WarpDlgProc proc;
    return {VR_WARP_ROLLOUT, IDD_VR_WARP, u"Tamrix Warp", &proc};
}

} // namespace Tamrix
