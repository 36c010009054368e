#pragma once

// The scatter's seven rollouts, of which the block's accessor shows the one that fits the scattering type.

#include <host/paramdesc.h>

#include <vector>

class IParamMap2;

namespace Tamrix {

struct ScatterRollout {
    enum : MapID {
        OBJECTS = 0,
        SCATTERING = 1,
        TRANSFORMATIONS = 2,
        VIEWPORT_DISPLAY = 3,
        SURFACE = 4,
        SPLINE = 5,
        BOUNDING_BOX = 6,
    };
};

/// The rollouts in the block's order, each with its dialog and its one procedure.
std::vector<RolloutDesc> describeScatterRollouts();

/// Shows the mode rollout of the scattering type in the rollup window of `map` and hides the two others.
void showScatterModeRollout(IParamMap2* map, int scatterType);

/// Refreshes the Factor and Frequency spinners of the open Objects rollout; nothing when it is closed.
void updateScatterTabSpinners(TimeValue t);

} // namespace Tamrix
