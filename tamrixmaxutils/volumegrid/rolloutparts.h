#pragma once

// What the volume grid's rollouts share: their dialogs' ids, the object behind a block and the channel lists, and the
// procedure of each rollout.

#include "tamrixmaxutils/volumegrid/rollouts.h"
#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixlib/platform/controlwrappers.h"

namespace Tamrix {

class DlgProcBase;

namespace VolumeGridRollouts {

using Param = VolumeGridParam;
using Control = VolumeGridControl;
using ChannelShading = VolumeGridDataAccessor::ChannelShading;

inline constexpr int IDD_MAIN = 16360, IDD_ANIMATION = 16361, IDD_SHADING = 16362, IDD_RENDERING = 16363,
                     IDD_STATISTICS = 16364;

/// The grid that owns the block, or null.
VolumeGrid* gridOf(IParamBlock2* block);
/// The selected entry's index into the list, or -1 for an empty list.
void storeSelection(const WinApi::ComboBoxWrapper& combo, IParamBlock2& block, ParamID id);
/// Selects the entry, or the nearest one that the list has.
void selectClamped(HWND dialog, int controlId, int value);

/// Each rollout's procedure, one for all the grids.
DlgProcBase& mainProc();
DlgProcBase& animationProc();
DlgProcBase& shadingProc();
DlgProcBase& renderingProc();
DlgProcBase& statisticsProc();

} // namespace VolumeGridRollouts
} // namespace Tamrix
