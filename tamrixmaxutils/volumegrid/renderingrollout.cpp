#include "tamrixmaxutils/volumegrid/rolloutparts.h"

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/tooltips.h"

#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/utility/translationtable.h"

#include <host/parammap.h>
#include <windows/controls.h>
#include <windows/dialogtemplate.h>

#include <optional>

namespace Tamrix::VolumeGridRollouts {
namespace {

using namespace Dlg;
// clang-format off
const DialogResource RENDERING_DIALOG(IDD_RENDERING, {
    paramRow(Param::INTERPOLATION),
    paramRow(Param::STEP_SIZE),
    param(Param::FLIP_FRAME),
    group(u"Motion blur && Frame interp.", {
        paramRow(Param::MOTION_BLUR_MODE),
        row({label(u"Velocity:"), comboBox(Control::VELOCITY_CHANNEL).fills()}),
        paramRow(Param::MOTION_BLUR_MULTIPLIER),
    }),
    group(u"Viewport display", {
        paramRow(Param::PREVIEW_TYPE),
        paramRow(Param::PREVIEW_QUALITY),
    }),
});
// clang-format on

class VolumeGridRenderingDlgProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        velocity = WinApi::ComboBoxWrapper::fromChild(dialog, Control::VELOCITY_CHANNEL);
        tooltips.emplace(dialog, WinApi::getMyModuleHandle());
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override {
        velocity.reset();
        tooltips.reset();
    }

    void onCommand(TimeValue, IParamBlock2* const block, HWND, const WPARAM command, LPARAM) override {
        if (block && velocity && LOWORD(command) == Control::VELOCITY_CHANNEL && HIWORD(command) == CBN_SELCHANGE) {
            storeSelection(*velocity, *block, Param::MOTION_BLUR_VELOCITY_CHANNEL);
        }
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, HWND) override {
        const VolumeGrid* const grid = gridOf(block);
        if (!grid) {
            return;
        }
        const bool velocityBased =
            grid->hasGrids() && block->GetInt(Param::MOTION_BLUR_MODE, t) == VOLUME_GRID_VELOCITY_BASED;
        const ParamID multiplier[] = {Param::MOTION_BLUR_MULTIPLIER};
        Utils::setParamsEnabled(block, multiplier, velocityBased);
        if (velocity) {
            velocity->fillFromList(grid->getVelocityChannelNames(),
                                   block->GetInt(Param::MOTION_BLUR_VELOCITY_CHANNEL, t));
            velocity->enable(velocityBased);
        }
        const ParamID quality[] = {Param::PREVIEW_QUALITY};
        Utils::setParamsEnabled(block, quality,
                                block->GetInt(Param::PREVIEW_TYPE, t) == VolumeGridPreview::POINT_CLOUD);
    }

    void setTooltips(IParamMap2* const map) override {
        Utils::setParamMapTooltip(
            map, Param::INTERPOLATION,
            u"Selects how emission/scattering/absorption values are computed from the channel.\n\n\"None\" - no "
            u"interpolation, the fastest method but also prone to artifacts.\n\n\"Linear\" - linear interpolation, "
            u"good quality and reasonable speed.\n\n\"Quadratic\" - quadratic interpolation, the best results but the "
            u"lowest speed.");
        Utils::setParamMapTooltip(
            map, Param::STEP_SIZE,
            u"Determines ray marching step size.\nIncreasing the value leads to faster rendering with more noise and "
            u"possibly some artifacts, while lowering the value leads to less noisy but slow rendering.");
        Utils::setParamMapTooltip(map, Param::FLIP_FRAME,
                                  u"Flips frame of the OpenVDB channels (more specifically the Y and Z axes).");
        Utils::setParamMapTooltip(
            map, Param::PREVIEW_TYPE,
            u"Determines how the current OpenVDB frame is displayed in the viewport.\n\n\"Wire box\" - only bounding "
            u"box of selected OpenVDB channels is displayed.\n\n\"Point cloud\" - the volume is displayed as a point "
            u"cloud; each point position is determined by the volume density and its color by channel mapping/tint "
            u"settings (requires loading of channels - slow for huge files).");
        Utils::setParamMapTooltip(map, Param::PREVIEW_QUALITY,
                                  u"Determines total number of points displayed for the point cloud preview mode.");
        Utils::setParamMapTooltip(
            map, Param::MOTION_BLUR_MODE,
            u"Defines how motion blur and frame interpolation are computed.\nNote that frame interpolation is "
            u"necessary when OpenVDB sequence frames are offset by a non-integer number or have a non-integer speed "
            u"multiplier.\n\n\"Disabled\" - both frame interpolation and motion blur are disabled (in both cases we "
            u"only use the frame closest to the current time).\n\n\"Simple\" - simple linear interpolation between two "
            u"OpenVDB frames, may lead to artifacts.\n\n\"Velocity based\" - enables smooth interpolation/motion blur "
            u"using velocities stored in the OpenVDB file. For this mode to work properly, you must select a velocity "
            u"channel.");
        Utils::setParamMapTooltip(
            map, Param::MOTION_BLUR_MULTIPLIER,
            u"Multiplier for the velocities stored in the channel. Increasing the number leads to more prominent "
            u"motion blur, while decreasing the value diminishes the motion blur effect.");
        if (tooltips) {
            tooltips->addTooltip(
                Control::VELOCITY_CHANNEL,
                TranslationTable::getInstance().getLocalized(
                    u"Selects a channel from the OpenVDB file which stores velocity information. This channel is used "
                    u"only for velocity based interpolation/motion blur. If no such channel is present in the OpenVDB "
                    u"file, \"simple\" interpolation/motion blur will be used instead."));
        }
    }

    static constexpr int VOLUME_GRID_VELOCITY_BASED = 2;

    Optional<WinApi::ComboBoxWrapper> velocity;
    std::optional<Utils::TooltipManager> tooltips;
};

} // namespace

DlgProcBase& renderingProc() {
    static VolumeGridRenderingDlgProc proc;
    return proc;
}

} // namespace Tamrix::VolumeGridRollouts
