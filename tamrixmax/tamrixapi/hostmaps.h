#pragma once

// What we know of the host's own maps that we replace or export: their classes, parameters and references.

#include <host/paramtype.h>

namespace Tamrix::HostMap {

/// The parameters of a colour for which a map can stand.
struct ColorSlot {
    ParamID color;
    ParamID map;
    ParamID mapOn;
};

namespace Falloff {

inline constexpr Class_ID CLASS_ID(0x6ec3730c, 0);
inline constexpr ColorSlot FRONT{0, 2, 3};
inline constexpr ColorSlot SIDE{4, 6, 7};
inline constexpr int OUTPUT_REFERENCE = 2;
inline constexpr int CURVE_REFERENCE = 6;

enum : ParamID {
    FRONT_AMOUNT = 1,
    SIDE_AMOUNT = 5,
    TYPE = 8,
    DIRECTION = 9,
    NODE = 10,
    IOR_OVERRIDE = 11,
    IOR = 12,
    EXTRAPOLATE = 13,
    NEAR_DISTANCE = 14,
    FAR_DISTANCE = 15,
};

enum class Type { TOWARDS_AWAY, PERPENDICULAR_PARALLEL, FRESNEL, SHADOW_LIGHT, DISTANCE_BLEND };
enum class Direction { VIEW, CAMERA_X, CAMERA_Y, OBJECT, LOCAL_X, LOCAL_Y, LOCAL_Z, WORLD_X, WORLD_Y, WORLD_Z };

} // namespace Falloff

namespace ParticleAge {

inline constexpr Class_ID CLASS_ID(0x8d618ea4, 0x49bbe8cf);
inline constexpr ColorSlot STAGES[] = {{0, 3, 6}, {1, 4, 7}, {2, 5, 8}};
/// In percent of the life span.
inline constexpr ParamID AGES[] = {9, 10, 11};
inline constexpr int OUTPUT_REFERENCE = 1;

} // namespace ParticleAge

namespace NormalBump {

inline constexpr Class_ID CLASS_ID(0x243e22c6, 0x63f6a014);

enum : ParamID {
    MULTIPLIER = 0,
    BUMP_MULTIPLIER = 1,
    NORMAL_MAP_ON = 4,
    BUMP_MAP_ON = 5,
    FLIP_RED = 7,
    FLIP_GREEN = 8,
    SWAP_RED_GREEN = 9,
};

} // namespace NormalBump

namespace Cellular {

inline constexpr Class_ID CLASS_ID(0xc90017a5, 0x111940bb);
inline constexpr ColorSlot CELL{0, 3, 6};
inline constexpr ColorSlot DIVISION_1{1, 4, 7};
inline constexpr ColorSlot DIVISION_2{2, 5, 8};
inline constexpr ParamID SIZE = 10;

} // namespace Cellular

namespace Checker {

inline constexpr Class_ID CLASS_ID(0x200, 0);
inline constexpr ParamID SOFTEN = 0;
inline constexpr ColorSlot FIRST{1, 3, 5};
inline constexpr ColorSlot SECOND{2, 4, 6};

} // namespace Checker

namespace Gradient {

inline constexpr Class_ID CLASS_ID(0x270, 0);
inline constexpr ColorSlot TOP{0, 3, 6};
inline constexpr ColorSlot MIDDLE{1, 4, 7};
inline constexpr ColorSlot BOTTOM{2, 5, 8};
inline constexpr ParamID MIDDLE_POSITION = 9;
inline constexpr ParamID RADIAL = 10;

} // namespace Gradient

namespace Mix {

inline constexpr Class_ID CLASS_ID(0x230, 0);
inline constexpr ColorSlot FIRST{4, 6, 9};
inline constexpr ColorSlot SECOND{5, 7, 10};
inline constexpr ParamID AMOUNT = 0;
inline constexpr ParamID MASK_ON = 11;
inline constexpr int MASK_SLOT = 2;

} // namespace Mix

namespace Noise {

inline constexpr Class_ID CLASS_ID(0x234, 0);
inline constexpr ColorSlot FIRST{0, 2, 4};
inline constexpr ColorSlot SECOND{1, 3, 5};
inline constexpr ParamID SIZE = 6;
inline constexpr ParamID LOW_THRESHOLD = 9;
inline constexpr ParamID HIGH_THRESHOLD = 10;

} // namespace Noise

namespace RgbMultiply {

inline constexpr Class_ID CLASS_ID(0x290, 0);
inline constexpr ColorSlot FIRST{0, 2, 4};
inline constexpr ColorSlot SECOND{1, 3, 5};

} // namespace RgbMultiply

namespace VertexColor {

inline constexpr Class_ID CLASS_ID(0x934851, 0);
inline constexpr ParamID CHANNEL = 0;

} // namespace VertexColor

} // namespace Tamrix::HostMap
