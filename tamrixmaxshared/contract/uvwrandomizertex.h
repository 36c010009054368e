#pragma once

// The map that moves, turns and scales its input's coordinates differently for each part of the scene.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID UVW_RANDOMIZER_TEX_CLASS_ID(0x22ebf82c, 0xcaf50299);

struct UvwRandomizerTexParam {
    enum : ParamID {
        MODE = 100,
        SEED = 101,
        U_OFFSET_FROM = 102,
        U_OFFSET_TO = 103,
        U_OFFSET_STEP = 104,
        V_OFFSET_FROM = 105,
        V_OFFSET_TO = 106,
        V_OFFSET_STEP = 107,
        W_ROTATION_FROM = 108,
        W_ROTATION_TO = 109,
        W_ROTATION_STEP = 110,
        U_SCALE_FROM = 111,
        U_SCALE_TO = 112,
        U_SCALE_STEP = 113,
        V_SCALE_FROM = 114,
        V_SCALE_TO = 115,
        V_SCALE_STEP = 116,
        INPUT = 117,
        LOCK_SCALE = 118,
    };
};

} // namespace Tamrix
