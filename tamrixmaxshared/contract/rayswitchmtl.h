#pragma once

// The material that shows another one to each kind of ray.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID RAY_SWITCH_MTL_CLASS_ID(0x6816116a, 0xabe651de);

struct RaySwitchMtlParam {
    enum : ParamID {
        GI_MTL = 1600,
        REFLECT_MTL = 1601,
        REFRACT_MTL = 1602,
        DIRECT_MTL = 1603,
        /// The number of a sub-material.
        DISPLACEMENT_SOURCE = 1604,
        /// The number of the sub-material that the viewports show.
        VIEWPORT_SOURCE = 1605,
    };
};

/// The sub-materials, in the order of their parameters.
struct RaySwitchMtlSlot {
    enum : int { GI = 0, REFLECT = 1, REFRACT = 2, DIRECT = 3, COUNT = 4 };
};

} // namespace Tamrix
