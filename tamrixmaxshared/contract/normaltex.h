#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID NORMAL_TEX_CLASS_ID(0x2870ceaa, 0xcc18437c);

struct NormalTexParam {
    enum : ParamID {
        NORMAL_MAP = 500,
        MULTIPLIER = 501,
        ADD_GAMMA = 502,
        FLIP_RED = 503,
        FLIP_GREEN = 504,
        SWAP_RED_GREEN = 505,
        GAMMA_WARNING = 506,
        ADDITIONAL_BUMP = 507,
        ADDITIONAL_BUMP_STRENGTH = 508,
        ADDITIONAL_BUMP_ON = 509,
    };
};

} // namespace Tamrix
