#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID BUMP_CONVERTER_TEX_CLASS_ID(0x1fef46af, 0x025b0aeb);

struct BumpConverterTexParam {
    enum : ParamID {
        INPUT = 1,
        STRENGTH = 2,
        BLUR = 3,
    };
};

} // namespace Tamrix
