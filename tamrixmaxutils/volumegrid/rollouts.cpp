#include "tamrixmaxutils/volumegrid/rolloutparts.h"

#include "tamrixmaxshared/ui/dlgprocbase.h"

#include <host/parammap.h>

#include <algorithm>

namespace Tamrix {

std::vector<RolloutDesc> describeVolumeGridRollouts() {
    using namespace VolumeGridRollouts;
    return {
        {VOLUME_GRID_MAIN_ROLLOUT, IDD_MAIN, u"Tamrix VolumeGrid", &mainProc()},
        {VOLUME_GRID_ANIMATION_ROLLOUT, IDD_ANIMATION, u"Animation", &animationProc()},
        {VOLUME_GRID_SHADING_ROLLOUT, IDD_SHADING, u"Shading", &shadingProc()},
        {VOLUME_GRID_RENDERING_ROLLOUT, IDD_RENDERING, u"Rendering", &renderingProc()},
        {VOLUME_GRID_STATISTICS_ROLLOUT, IDD_STATISTICS, u"Statistics", &statisticsProc()},
    };
}

namespace VolumeGridRollouts {

VolumeGrid* gridOf(IParamBlock2* const block) {
    return block ? dynamic_cast<VolumeGrid*>(block->GetOwner()) : nullptr;
}

void storeSelection(const WinApi::ComboBoxWrapper& combo, IParamBlock2& block, const ParamID id) {
    block.SetValue(id, now(), combo.storeSelection());
}

void selectClamped(const HWND dialog, const int controlId, const int value) {
    if (Optional<WinApi::ComboBoxWrapper> combo = WinApi::ComboBoxWrapper::fromChild(dialog, controlId)) {
        if (const int count = combo->getItemCount(); count > 0) {
            combo->setSelectedIndex(std::clamp(value, 0, count - 1));
        }
    }
}

void showChannel(VolumeGrid& grid, const ParamID channel) {
    IParamBlock2& block = *grid.GetParamBlock(0);
    IParamMap2* const map = block.GetMap(VOLUME_GRID_SHADING_ROLLOUT);
    const int controlId = channel == Param::EMISSION_CHANNEL     ? Control::EMISSION_CHANNEL
                          : channel == Param::SCATTERING_CHANNEL ? Control::SCATTERING_CHANNEL
                                                                 : Control::ABSORPTION_CHANNEL;
    if (map && map->GetHWnd()) {
        selectClamped(map->GetHWnd(), controlId, block.GetInt(channel, 0));
    }
}

void showVelocityChannel(VolumeGrid& grid) {
    IParamBlock2& block = *grid.GetParamBlock(0);
    if (IParamMap2* const map = block.GetMap(VOLUME_GRID_RENDERING_ROLLOUT); map && map->GetHWnd()) {
        selectClamped(map->GetHWnd(), Control::VELOCITY_CHANNEL, block.GetInt(Param::MOTION_BLUR_VELOCITY_CHANNEL, 0));
    }
}

} // namespace VolumeGridRollouts
} // namespace Tamrix
