#pragma once

// The five rollouts of the volume grid, and what a change of a parameter asks of those that are open.

#include <host/paramdesc.h>

#include <vector>

namespace Tamrix {

class VolumeGrid;

inline constexpr MapID VOLUME_GRID_MAIN_ROLLOUT = 0;
inline constexpr MapID VOLUME_GRID_ANIMATION_ROLLOUT = 1;
inline constexpr MapID VOLUME_GRID_SHADING_ROLLOUT = 2;
inline constexpr MapID VOLUME_GRID_RENDERING_ROLLOUT = 3;
inline constexpr MapID VOLUME_GRID_STATISTICS_ROLLOUT = 4;

/// The controls that no parameter binds.
struct VolumeGridControl {
    enum : int {
        LOAD = 16370,
        RELOAD = 16371,
        HELP = 16372,
        STATISTICS = 16373,
        ABSORPTION_CHANNEL = 16376,
        SCATTERING_CHANNEL = 16386,
        EMISSION_MAPPING = 16389,
        ABSORPTION_MAPPING = 16390,
        SCATTERING_MAPPING = 16394,
        VELOCITY_CHANNEL = 16395,
        EMISSION_CHANNEL = 16402,
    };
};

/// In the order in which the panel shows them.
std::vector<RolloutDesc> describeVolumeGridRollouts();

namespace VolumeGridRollouts {

/// A channel parameter changed: its combo box, when the Shading rollout shows it, selects the new value.
void showChannel(VolumeGrid& grid, ParamID channel);
/// The velocity parameter changed: the Rendering rollout's combo box, when it is open, selects the new value.
void showVelocityChannel(VolumeGrid& grid);
/// The group of a mode or mapping switch no longer maps as its dialog shows: the dialog closes.
void closeMappingDialog(ParamID modeOrSwitch);

} // namespace VolumeGridRollouts
} // namespace Tamrix
