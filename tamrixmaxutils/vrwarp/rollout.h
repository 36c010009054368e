#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

inline constexpr MapID VR_WARP_ROLLOUT = 0;

struct VrWarpControl {
    enum : int {
        SELECT_CAMERA = 6358,
        INCLUDE_EXCLUDE = 6359,
        PICK_LISTED = 6360,
        DEPTH_EDIT = 6367,
        DEPTH_SPIN = 6368,
    };
};

RolloutDesc describeVrWarpRollout();

} // namespace Tamrix
