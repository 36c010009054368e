#pragma once

// The skin material.

#include "tamrixmaxshared/contract/mapslot.h"

namespace Tamrix {

inline constexpr Class_ID SKIN_MTL_CLASS_ID(0xbec41c73, 0x44cfde95);

/// All parameters but those of the map slots.
struct SkinMtlParam {
    enum : ParamID {
        SKIN_COLOR = 101,
        SKIN_LEVEL = 102,
        SSS_AMOUNT = 103,
        SSS_RADIUS_SCALE = 104,
        SSS1_COLOR = 105,
        SSS1_RADIUS = 106,
        SSS1_WEIGHT = 107,
        SSS2_COLOR = 108,
        SSS2_RADIUS = 109,
        SSS2_WEIGHT = 110,
        SSS3_COLOR = 111,
        SSS3_RADIUS = 112,
        SSS3_WEIGHT = 113,
        REFLECTION1_COLOR = 114,
        REFLECTION1_LEVEL = 115,
        REFLECTION1_GLOSSINESS = 116,
        REFLECTION1_IOR = 117,
        REFLECTION2_COLOR = 118,
        REFLECTION2_LEVEL = 119,
        REFLECTION2_GLOSSINESS = 120,
        REFLECTION2_IOR = 121,
        OPACITY_COLOR = 122,
        OPACITY_LEVEL = 123,
        DISPLACE_WATER_LEVEL = 200,
        DISPLACE_MINIMUM = 201,
        DISPLACE_MAXIMUM = 202,
        DISPLACE_WATER_LEVEL_ON = 203,
        G_BUFFER_OVERRIDE = 204,
        SSS_MODE = 205,
    };
};

/// The map slots: the number of the sub-map, then the ids of the map, its switch and its amount.
struct SkinMtlSlot {
    static constexpr MapSlot SKIN_COLOR{0, 124, 145, 166};
    static constexpr MapSlot SSS_AMOUNT{1, 125, 146, 167};
    static constexpr MapSlot SSS1_COLOR{2, 126, 147, 168};
    static constexpr MapSlot SSS1_RADIUS{3, 127, 148, 169};
    static constexpr MapSlot SSS1_WEIGHT{4, 128, 149, 170};
    static constexpr MapSlot SSS2_COLOR{5, 129, 150, 171};
    static constexpr MapSlot SSS2_RADIUS{6, 130, 151, 172};
    static constexpr MapSlot SSS2_WEIGHT{7, 131, 152, 173};
    static constexpr MapSlot SSS3_COLOR{8, 132, 153, 174};
    static constexpr MapSlot SSS3_RADIUS{9, 133, 154, 175};
    static constexpr MapSlot SSS3_WEIGHT{10, 134, 155, 176};
    static constexpr MapSlot REFLECTION1_COLOR{11, 135, 156, 177};
    static constexpr MapSlot REFLECTION1_GLOSSINESS{12, 137, 158, 179};
    static constexpr MapSlot REFLECTION1_IOR{13, 138, 159, 180};
    static constexpr MapSlot REFLECTION2_COLOR{14, 139, 160, 181};
    static constexpr MapSlot REFLECTION2_GLOSSINESS{15, 141, 162, 183};
    static constexpr MapSlot REFLECTION2_IOR{16, 142, 163, 184};
    static constexpr MapSlot OPACITY_COLOR{17, 143, 164, 185};
    /// Its amount is the strength of the bump.
    static constexpr MapSlot BUMP{18, 144, 165, 186};
    static constexpr MapSlot DISPLACEMENT{19, 189, 190};

    static constexpr int COUNT = 20;
};

/// The values of `sssMode`.
struct SkinSssMode {
    enum : int { DIRECTIONAL = 0, DIFFUSION = 1 };
};

} // namespace Tamrix
