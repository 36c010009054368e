#pragma once

// The map whose colour follows the distance to the nearest surface of a list of nodes.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID DISTANCE_TEX_CLASS_ID(0xad8723a3, 0xcccec0d7);

struct DistanceTexParam {
    enum : ParamID {
        NODES = 101,
        COLOR_NEAR = 102,
        COLOR_FAR = 103,
        TEXMAP_NEAR = 104,
        TEXMAP_FAR = 105,
        DISTANCE_NEAR = 106,
        DISTANCE_FAR = 107,
        DISTANCE_SCALE_TEXMAP = 109,
        TEXMAP_NEAR_ON = 110,
        TEXMAP_FAR_ON = 111,
        DISTANCE_SCALE_TEXMAP_ON = 112,
        COLOR_INSIDE = 113,
        TEXMAP_INSIDE = 114,
        TEXMAP_INSIDE_ON = 115,
        USE_INSIDE = 116,
        /// Kept in the block, though nothing reads it: the rollout's warning follows the map's own state.
        SCATTER_WARNING = 117,
    };
};

} // namespace Tamrix
