#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID MIX_TEX_CLASS_ID(0x6847286f, 0x3fffaab4);

struct MixTexParam {
    enum : ParamID {
        OPERATION = 200,
        AMOUNT = 201,
        MULTIPLIER_TOP = 202,
        MULTIPLIER_BOTTOM = 203,
        OFFSET_TOP = 204,
        OFFSET_BOTTOM = 205,
        TEXMAP_TOP = 206,
        TEXMAP_BOTTOM = 207,
        COLOR_TOP = 208,
        COLOR_BOTTOM = 209,
        TEXMAP_MIX = 210,
        TEXMAP_MIX_ON = 211,
        TEXMAP_TOP_ON = 212,
        TEXMAP_BOTTOM_ON = 213,
        MIX_IN_SRGB = 214,
    };
};

/// The values of MixTexParam::OPERATION, as the rollout lists them.
enum class MixOperation : int {
    ADD,
    SUBTRACT,
    MULTIPLY,
    DIVIDE,
    MINIMUM,
    MAXIMUM,
    MIX,
    GAMMA,
    DIFFERENCE,
    SCREEN,
    OVERLAY,
    COLOR_DODGE,
    COLOR_BURN,
    LINEAR_BURN,
    LINEAR_LIGHT,
    SOFT_LIGHT,
    HARD_LIGHT,
    VIVID_LIGHT,
    PIN_LIGHT,
    HARD_MIX,
    EXCLUSION,
};

inline constexpr int MIX_OPERATION_COUNT = int(MixOperation::EXCLUSION) + 1;

} // namespace Tamrix
