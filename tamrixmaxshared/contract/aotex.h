#pragma once

// The map that shows how much of the sky the scene hides from a point.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID AO_TEX_CLASS_ID(0x26ea4249, 0x404b4b59);

struct AoTexParam {
    enum : ParamID {
        COLOR_OCCLUDED = 0,
        COLOR_UNOCCLUDED = 1,
        SAMPLES_COUNT = 2,
        MAX_DISTANCE = 3,
        COLOR_SPREAD = 4,
        RAY_DIRECTIONALITY = 5,
        /// Whether the inside was sampled, before the normal mode.
        OLD_INSIDE = 6,
        TEXMAP_OCCLUDED = 10,
        TEXMAP_UNOCCLUDED = 11,
        TEXMAP_DISTANCE = 12,
        EXCLUDE_MODE = 13,
        EXCLUDE_LIST = 14,
        INCLUDE_MOD = 15,
        TEXMAP_OCCLUDED_ON = 16,
        TEXMAP_UNOCCLUDED_ON = 17,
        TEXMAP_DISTANCE_ON = 18,
        DIRECTION_OFFSETS = 19,
        NORMAL_MODE = 20,
    };
};

/// Which surfaces occlude, as the rollout offers it.
enum class AoExcludeMode { NONE = 0, LIST = 1, ONLY_OTHERS = 2, ONLY_SAME = 3 };

} // namespace Tamrix
