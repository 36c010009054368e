#pragma once

// The text of the volume grid's Statistics rollout.

#include "tamrixmaxshared/contract/volumegrid.h"

#include "tamrixlib/math/vector.h"

#include <engine/openvdb.h>

namespace Tamrix::VolumeGridStatistics {

/// What the object knows of its files and its shown frame.
struct Sources {
    String statusMessage;
    bool gridsLoaded = false;
    std::int64_t sequenceLength = 0;
    ArrayView<const OpenVdbGridInfo> sequenceGrids;
    FrameSelection shownFrame;
    ArrayView<const OpenVdbGridInfo> frameGrids;
    /// Of the grids that the channels use; maximum below minimum when there are none.
    Pos boundsMinimum{std::numeric_limits<float>::infinity()};
    Pos boundsMaximum{-std::numeric_limits<float>::infinity()};
};

/// With CR LF line ends: the loading problem, the shown file, its size and largest grid, and the grids of the sequence
/// with their cells in the shown frame. Lengths are in the scene's display unit.
String buildStatisticsText(const Sources& sources);

} // namespace Tamrix::VolumeGridStatistics
