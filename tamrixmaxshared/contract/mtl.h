#pragma once

// The main material.

#include "tamrixmaxshared/contract/mapslot.h"

namespace Tamrix {

inline constexpr Class_ID MTL_CLASS_ID(0x70be6506, 0x448931dd);

/// All parameters but those of the map slots.
struct MtlParam {
    enum : ParamID {
        COLOR_DIFFUSE = 101,
        COLOR_REFLECT = 102,
        COLOR_REFRACT = 103,
        COLOR_OPACITY = 105,
        COLOR_TRANSLUCENCY = 106,
        COLOR_SELF_ILLUM = 107,
        LEVEL_DIFFUSE = 121,
        LEVEL_REFLECT = 122,
        LEVEL_REFRACT = 123,
        LEVEL_TRANSLUCENCY = 126,
        LEVEL_OPACITY = 127,
        LEVEL_SELF_ILLUM = 128,
        REFLECT_GLOSSINESS = 180,
        REFRACT_GLOSSINESS = 181,
        FRESNEL_IOR = 182,
        IOR = 183,
        ABSORPTION_DISTANCE = 188,
        ABSORPTION_COLOR = 190,
        ANISOTROPY = 194,
        ANISOTROPY_ROTATION = 195,
        ALPHA_MODE = 201,
        BSDF = 202,
        G_BUFFER_OVERRIDE = 205,
        DISPLACEMENT_WATER_LEVEL = 206,
        DISPLACEMENT_MINIMUM = 207,
        DISPLACEMENT_MAXIMUM = 208,
        THIN = 210,
        CAUSTICS = 211,
        SCATTER_COLOR = 215,
        SCATTER_DIRECTIONALITY = 216,
        VISIBLE_IN_MASKS = 314,
        SINGLE_BOUNCE_ONLY = 315,
        DISPLACEMENT_WATER_LEVEL_ON = 316,
        LEGACY_BRDF_NORMALIZATION = 317,
        LEGACY_MODE = 318,
        LEGACY_COLORED_OPACITY = 319,
        ANISOTROPY_ORIENTATION_MODE = 400,
        ANISOTROPY_ORIENTATION_UVW_CHANNEL = 401,
        PBR_MODE = 402,
        OPACITY_CUTOUT = 403,
        REFRACT_DISPERSION = 404,
        REFRACT_DISPERSION_ENABLE = 408,
        LEVEL_SSS = 410,
        SSS_RADIUS = 411,
        SSS_SCATTER_COLOR = 412,
        MATERIAL_LIBRARY_ID = 426,
        MEDIA_MODE = 427,

        // Only old scenes have values for these.
        OLD_ROUND_EDGES_RADIUS = 196,
        OLD_ROUND_EDGES_SAMPLES = 197,
        OLD_INVISIBLE_IN_MASKS = 212,
        OLD_ROUND_EDGES_RADIUS_MAP = 311,
        OLD_ROUND_EDGES_RADIUS_MAP_ON = 312,
    };
};

/// The map slots: the number of the sub-map, then the ids of the map, its switch and its amount.
struct MtlSlot {
    static constexpr MapSlot DIFFUSE{0, 141, 161, 290};
    static constexpr MapSlot REFLECT{1, 142, 162, 291};
    static constexpr MapSlot REFLECT_GLOSSINESS{2, 143, 163, 292};
    static constexpr MapSlot ANISOTROPY{3, 150, 170, 299};
    static constexpr MapSlot ANISOTROPY_ROTATION{4, 151, 171, 300};
    static constexpr MapSlot FRESNEL_IOR{5, 153, 173, 302};
    static constexpr MapSlot REFRACT{6, 144, 164, 293};
    static constexpr MapSlot REFRACT_GLOSSINESS{7, 145, 165, 294};
    static constexpr MapSlot IOR{8, 152, 172, 301};
    static constexpr MapSlot TRANSLUCENCY{9, 148, 168, 297};
    static constexpr MapSlot TRANSLUCENCY_FRACTION{10, 159, 179, 304};
    static constexpr MapSlot OPACITY{11, 146, 166, 295};
    static constexpr MapSlot SELF_ILLUM{12, 158, 178, 303};
    /// Its amount is the strength of the bump.
    static constexpr MapSlot BUMP{13, 147, 167, 296};
    static constexpr MapSlot DISPLACEMENT{14, 154, 174};
    static constexpr MapSlot SSS_AMOUNT{15, 414, 417, 421};
    static constexpr MapSlot SSS_RADIUS{16, 423, 424, 425};
    static constexpr MapSlot SSS_SCATTER_COLOR{17, 415, 418, 422};
    static constexpr MapSlot REFLECT_BG_OVERRIDE{18, 156, 176};
    static constexpr MapSlot REFRACT_BG_OVERRIDE{19, 157, 177};
    static constexpr MapSlot ABSORPTION{20, 305, 306, 307};
    static constexpr MapSlot SCATTER_COLOR{21, 308, 309, 310};

    /// The last four are reserved and never hold a map.
    static constexpr int COUNT = 26;
};

// The values of the parameters that offer a choice.

struct MtlMediaMode {
    enum : int { SUBSURFACE = 0, VOLUMETRIC = 1 };
};

struct MtlAlphaMode {
    enum : int { DEFAULT = 0, ALWAYS_WHITE = 1, ALWAYS_BLACK = 2 };
};

struct MtlBsdf {
    enum : int { PHONG = 0, WARD = 1, ASHIKHMIN_SHIRLEY = 2, GGX = 3 };
};

struct MtlAnisotropyOrientation {
    enum : int { LOCAL_AXIS = 0, UVW = 1 };
};

/// The G-buffer override that leaves the host's id in force.
inline constexpr int NO_G_BUFFER_OVERRIDE = -1;

} // namespace Tamrix
