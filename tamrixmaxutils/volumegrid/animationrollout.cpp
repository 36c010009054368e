#include "tamrixmaxutils/volumegrid/rolloutparts.h"

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/tooltips.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix::VolumeGridRollouts {
namespace {

using namespace Dlg;
// clang-format off
const DialogResource ANIMATION_DIALOG(IDD_ANIMATION, {
    paramRow(Param::ANIMATION_MODE),
    paramRow(Param::ANIMATION_OFFSET),
    paramRow(Param::ANIMATION_START),
    paramRow(Param::ANIMATION_LENGTH),
    paramRow(Param::ANIMATION_SPEED_MULTIPLIER),
    param(Param::ANIMATION_LOAD_NEAREST),
});
// clang-format on

class VolumeGridAnimationDlgProc final : public DlgProcBase {
    void onPaint(TimeValue, IParamBlock2* const block, HWND) override {
        const VolumeGrid* const grid = gridOf(block);
        const bool sequence = grid && grid->getSequenceFiles().size() > 1;
        const ParamID sequenceOnly[] = {Param::ANIMATION_OFFSET, Param::ANIMATION_SPEED_MULTIPLIER,
                                        Param::ANIMATION_LOAD_NEAREST};
        Utils::setParamsEnabled(block, sequenceOnly, sequence);
    }

    void setTooltips(IParamMap2* const map) override {
        Utils::setParamMapTooltip(
            map, Param::ANIMATION_MODE,
            u"Sets how the sequence of OpenVDB files will be mapped onto the 3ds Max timeline.\n\n\"Repeat\" - The "
            u"whole sequence is periodically repeated (the first frame appears after the last frame).\n\n\"Ping "
            u"Pong\" - Sequence is repeated in a continuous way (e.g. frames 1 to 5 are repeated as follows: 1 2 3 4 5 "
            u"4 3 2 1 2 ...)\n\n\"Freeze out of range\" - frames below the range of the loaded sequence will be "
            u"displayed as the first frame of the sequence and frames above the range as the last frame of the "
            u"sequence.\n\n\"Hide out of range\" - out of range frames are not displayed.");
        Utils::setParamMapTooltip(
            map, Param::ANIMATION_OFFSET,
            u"Determines how much the OpenVDB sequence is offset compared to the 3ds Max timeline. Setting offset to 1 "
            u"will display frame 1 of the OpenVDB sequence when the 3ds Max frame number is 2 (so the OpenVDB "
            u"sequence will be delayed by 1 frame)");
        Utils::setParamMapTooltip(map, Param::ANIMATION_START,
                                  u"Determines the first frame to be displayed from the OpenVDB sequence.\nSetting "
                                  u"this value to 2 for a sequence with frames 0 to 9 will result in skipping frames "
                                  u"0 and 1.");
        Utils::setParamMapTooltip(map, Param::ANIMATION_LENGTH,
                                  u"Determines the number of consecutive frames used from the OpenVDB "
                                  u"sequence.\nSetting this value to 5 for a sequence with frames 0 to 9 will result "
                                  u"in skipping frames 5 to 9.");
        Utils::setParamMapTooltip(map, Param::ANIMATION_SPEED_MULTIPLIER,
                                  u"Determines how fast the OpenVDB sequence runs.\nSetting this value to 1 results "
                                  u"in one OpenVDB frame per one 3ds Max frame, while setting this value to 2 will "
                                  u"result in two OpenVDB frames per one 3ds Max frame.");
        Utils::setParamMapTooltip(
            map, Param::ANIMATION_LOAD_NEAREST,
            u"If switched on, missing frames in the OpenVDB sequence will be replaced by the closest frame.");
    }
};

} // namespace

DlgProcBase& animationProc() {
    static VolumeGridAnimationDlgProc proc;
    return proc;
}

} // namespace Tamrix::VolumeGridRollouts
