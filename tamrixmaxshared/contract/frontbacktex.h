#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID FRONT_BACK_TEX_CLASS_ID(0xabcd2067, 0x8723545d);

struct FrontBackTexParam {
    enum : ParamID {
        FRONT_TEXMAP_ON = 100,
        BACK_TEXMAP_ON = 101,
        FRONT_TEXMAP = 102,
        BACK_TEXMAP = 103,
        FRONT_COLOR = 104,
        BACK_COLOR = 105,
    };
};

} // namespace Tamrix
