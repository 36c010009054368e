#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID COLOR_CORRECT_TEX_CLASS_ID(0x81426dc9, 0x37843900);

struct ColorCorrectTexParam {
    enum : ParamID {
        INPUT_TEXMAP = 100,
        AFFECTED_BY_COLOR_MAPPING = 101,
        SATURATION = 103,
        CONTRAST = 104,
        LUT_ENABLE = 105,
        LUT_FILE = 106,
        LUT_LOG = 107,
        LUT_OPACITY = 108,
        BRIGHTNESS = 109,
        INVERT = 110,
        EXPOSURE = 111,
        TINT = 112,
        GAMMA = 113,
        SHOW_AFFECTED_BY_COLOR_MAPPING = 114,
        CURVE_ENABLED = 115,
        CURVE_MASTER_NODES = 116,
        CURVE_MASTER_INTERPOL = 117,
        CURVE_RED_NODES = 118,
        CURVE_RED_INTERPOL = 119,
        CURVE_GREEN_NODES = 120,
        CURVE_GREEN_INTERPOL = 121,
        CURVE_BLUE_NODES = 122,
        CURVE_BLUE_INTERPOL = 123,
    };
};

} // namespace Tamrix
