#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID DATA_TEX_CLASS_ID(0xace84000, 0x0486165e);

struct DataTexParam {
    enum : ParamID { MODE = 100 };
};

/// The values of DataTexParam::MODE.
struct DataTexMode {
    enum : int {
        PRIMITIVE_TYPE = 0,
        MATERIAL_TYPE = 1,
        BSDF_TYPE = 2,
        MATERIAL_ID = 3,
        PRIMITIVE_ID = 4,
        INSTANCE_ID = 5,
        DUVW = 6,
        ABS_DUVW = 7,
        PIXEL_WORLD_RATIO = 8,
        WIRE_COLOR = 9,
        WORLD_POSITION = 10,
        SHADING_NORMAL = 11,
        GEOMETRY_NORMAL = 12,
        DOT_PRODUCT = 13,
        Z_DEPTH = 14,
        BACKSIDE_HIT = 15,
        TANGENT = 16,
        OBJECT_SPACE_NORMAL = 17,
        OBJECT_GRADIENT = 18,
    };
};

inline constexpr int DATA_TEX_MODE_COUNT = DataTexMode::OBJECT_GRADIENT + 1;

} // namespace Tamrix
