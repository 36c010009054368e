#pragma once

// Materials and maps of the host and of other vendors, which we know only by their ids.

#include <host/paramtype.h>

class Mtl;

namespace Tamrix {

/// What a material or a map answers whose plug-in is not installed. Its parameters are still there.
inline constexpr Class_ID MISSING_PLUGIN_CLASS_ID(0xffffffff, 0);

inline constexpr Class_ID TOP_BOTTOM_MTL_CLASS_ID(0x100, 0);
inline constexpr Class_ID DOUBLE_SIDED_MTL_CLASS_ID(0x210, 0);
inline constexpr Class_ID BLEND_MTL_CLASS_ID(0x250, 0);

struct BlendMtlParam {
    enum : ParamID {
        MIX_AMOUNT = 0,
        FIRST_MTL = 5,
        SECOND_MTL = 6,
        MASK = 7,
        FIRST_MTL_ON = 8,
        SECOND_MTL_ON = 9,
        MASK_ON = 10,
    };
};

struct DoubleSidedMtlParam {
    enum : ParamID {
        FACING_MTL = 0,
        BACK_MTL = 1,
        FACING_MTL_ON = 2,
        BACK_MTL_ON = 3,
        /// In per cent.
        TRANSLUCENCY = 4,
    };
};

struct TopBottomMtlParam {
    enum : ParamID {
        TOP_MTL = 0,
        BOTTOM_MTL = 1,
        TOP_MTL_ON = 2,
        BOTTOM_MTL_ON = 3,
        /// In per cent.
        BLEND = 4,
        /// In per cent.
        POSITION = 5,
        /// Nonzero for object space.
        COORDINATES = 6,
    };
};

inline constexpr Class_ID PHYSICAL_MTL_CLASS_ID(0x3d6b1cec, 0xdeadc001);

struct PhysicalMtlParam {
    enum : ParamID { DISPLACEMENT_MAP = 132, DISPLACEMENT_MAP_ON = 182, DISPLACEMENT_AMOUNT = 232 };
};

/// A surface that only glows, with its first sub-map.
inline constexpr Class_ID EMISSIVE_MTL_CLASS_ID(0x39e763da, 0x51ed61a0);

inline constexpr Class_ID VRAY_MTL_CLASS_ID(0x37bf3f2f, 0x7034695c);

/// The places of the V-Ray material's parameter blocks.
enum class VRayBlock { BASIC = 0, BRDF = 1, MAPS = 3 };

/// One of the V-Ray material's slots. Its switch and its amount, in per cent, are in the block of the maps.
struct VRayMapSlot {
    int subMap = 0;
    ParamID slot = 0;

    constexpr ParamID onId() const { return static_cast<ParamID>(slot + 50); }
    constexpr ParamID amountId() const { return static_cast<ParamID>(slot + 100); }
};

inline constexpr VRayMapSlot VRAY_DISPLACEMENT_SLOT{13, 106};

/// Also true for what the host puts in its place while V-Ray is not installed.
bool isVRayMaterial(::Mtl& material);

/// The host's map that has the colours of another one read as vectors.
struct VectorDisplacementTex {
    static constexpr Class_ID CLASS_ID{0x152c55c7, 0x26160e93};
    static constexpr int VECTOR_MAP_SLOT = 2;
    static constexpr int METHOD_TANGENT = 2;

    enum : ParamID { MULTIPLIER = 0, IS_SIGNED = 3, METHOD = 4 };
};

} // namespace Tamrix
