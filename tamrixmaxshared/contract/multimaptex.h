#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID MULTI_MAP_TEX_CLASS_ID(0xbaba3487, 0x30782624);

struct MultiMapTexParam {
    enum : ParamID {
        MODE = 700,
        ITEMS = 701,
        TEXMAPS = 702,
        COLORS = 703,
        MIX_AMOUNT = 704,
        SEED = 705,
        HUE_RANDOM = 706,
        FREQUENCY = 707,
        GAMMA_RANDOM = 708,
        BLUR_MULTIPLIER = 709,
    };
};

/// The values of MultiMapTexParam::MODE, which are those of the engine's map randomizer.
struct MultiMapMode {
    enum : int {
        PRIMITIVE = 0,
        MATERIAL = 1,
        INSTANCE = 2,
        MATERIAL_ID = 3,
        MATERIAL_GBUFFER_ID = 4,
        OBJECT_GBUFFER_ID = 5,
        MESH_ELEMENT = 6,
    };
};

inline constexpr int MULTI_MAP_SLOT_COUNT = 100;

} // namespace Tamrix
