#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID TONEMAP_CONTROL_TEX_CLASS_ID(0x16b80e6f, 0x6b4075da);

struct TonemapControlTexParam {
    enum : ParamID {
        INPUT_TEXMAP = 100,
        EXPOSURE_AFFECTED = 101,
        LUT_AFFECTED = 102,
        TONE_MAPPING_AFFECTED = 103,
    };
};

} // namespace Tamrix
