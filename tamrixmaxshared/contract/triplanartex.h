#pragma once

// The map that projects its inputs along three axes and blends them by the surface's normal.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID TRIPLANAR_TEX_CLASS_ID(0xff299530, 0x030c4bde);

struct TriplanarTexParam {
    enum : ParamID {
        ONLY_TEXMAP_X = 101,
        TEXMAP_X = 102,
        TEXMAP_Y = 103,
        TEXMAP_Z = 104,
        BLEND = 105,
        TEXMAP_BLEND = 106,
        TEXMAP_BLEND_ON = 107,
        SPACE = 108,
        SCALE = 109,
        OFFSET = 110,
        ROTATION = 111,
        REFERENCE_NODE = 112,
        COLOR_X = 113,
        COLOR_Y = 114,
        COLOR_Z = 115,
        TEXMAP_X_ON = 116,
        TEXMAP_Y_ON = 117,
        TEXMAP_Z_ON = 118,
        FLIP_MAPPING_ON_BACKSIDE = 119,
        SHOW_FLIP_MAPPING_UI = 120,
    };
};

enum class TriplanarSpace { LOCAL = 0, WORLD = 1, REFERENCE_NODE = 2 };

} // namespace Tamrix
