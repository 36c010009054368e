#pragma once

// The bump map that rounds off edges.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID ROUND_EDGES_TEX_CLASS_ID(0xcaca4382, 0x1928372d);

struct RoundEdgesTexParam {
    enum : ParamID {
        RADIUS = 600,
        SAMPLES = 601,
        MAP_RADIUS = 602,
        MAP_ON_RADIUS = 603,
        MAP_ADDITIONAL_BUMP = 604,
        MAP_ON_ADDITIONAL = 605,
        MAP_STRENGTH_ADDITIONAL = 606,
        EXCLUDE_MODE = 607,
        EXCLUDE_LIST = 608,
        INCLUDE_MOD = 609,
        LEGACY = 610,
        ALGORITHM = 611,
    };
};

/// Which surfaces round the edges, as the rollout offers it.
enum class RoundEdgesExcludeMode { NONE = 0, SAME_OBJECT = 1, LIST = 2, SAME_MATERIAL = 3 };

enum class RoundEdgesAlgorithm { PRECISE = 0, FAST = 1 };

} // namespace Tamrix
