#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID RAY_SWITCH_TEX_CLASS_ID(0x26581a55, 0x5e138d35);

/// A colour and a map for each kind of ray, in the order of the engine's ray kinds.
struct RaySwitchTexParam {
    enum : ParamID {
        GI_COLOR = 100,
        REFLECT_COLOR = 101,
        REFRACT_COLOR = 102,
        DIRECT_COLOR = 103,
        GI_TEXMAP = 110,
        REFLECT_TEXMAP = 111,
        REFRACT_TEXMAP = 112,
        DIRECT_TEXMAP = 113,
    };
};

} // namespace Tamrix
