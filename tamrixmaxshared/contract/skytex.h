#pragma once

// The physical sky, an environment map.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID SKY_TEX_CLASS_ID(0x59577962, 0x4cab7ac1);

struct SkyParam {
    enum : ParamID {
        TURBIDITY = 101,
        INTENSITY_MULTIPLIER = 102,
        GROUND_COLOR = 103,
        HORIZON_BLUR = 104,
        /// A SkyModel.
        SKY_MODEL = 107,
        AFFECT_GROUND = 108,
        MORVFAKE_HORIZON_COLOR = 301,
        MORVFAKE_ZENITH_COLOR = 302,
        MORVFAKE_SUNDISK_AMOUNT = 303,
        MORVFAKE_SUNSIDE_AMOUNT = 304,

        // Only old scenes have these, and nothing reads them.
        REMOVED_1 = 105,
        REMOVED_2 = 106,
        REMOVED_3 = 306,
        REMOVED_4 = 307,
    };
};

} // namespace Tamrix
