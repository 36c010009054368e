#pragma once

// The skin material.

#include "tamrixmaxshared/contract/mapslot.h"

namespace Tamrix {

inline constexpr Class_ID SKIN_MTL_CLASS_ID(0xbec41c73, 0x44cfde95);

struct SkinMtlParam {
    enum : ParamID {
        DISPLACE_WATER_LEVEL = 200,
        DISPLACE_MINIMUM = 201,
        DISPLACE_MAXIMUM = 202,
        DISPLACE_WATER_LEVEL_ON = 203,
    };
};

struct SkinMtlSlot {
    static constexpr MapSlot DISPLACEMENT{19, 189, 190};
};

} // namespace Tamrix
