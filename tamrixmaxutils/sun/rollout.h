#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

inline constexpr MapID SUN_ROLLOUT = 0;

/// The controls that show no parameter.
struct SunControl {
    enum : int {
        EXCLUDE_LIST = 5488,
        TEMPERATURE_PREVIEW = 5763,
        ADD_SKY = 5906,
        PICK_EXCLUDED = 6247,
    };
};

/// The sun's rollout, with its exclude list, its colour preview and its button that adds a sky.
RolloutDesc describeSunRollout();

} // namespace Tamrix
