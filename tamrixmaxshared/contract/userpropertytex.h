#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID USER_PROPERTY_TEX_CLASS_ID(0x16841681, 0x98435138);

struct UserPropertyTexParam {
    enum : ParamID {
        NAME = 100,
        DEFAULT_COLOR = 101,
        DEFAULT_MONO = 102,
    };
};

} // namespace Tamrix
