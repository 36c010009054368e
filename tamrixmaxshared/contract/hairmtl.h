#pragma once

// The hair material.

#include "tamrixmaxshared/contract/mapslot.h"

namespace Tamrix {

inline constexpr Class_ID HAIR_MTL_CLASS_ID(0x22c05dd6, 0xca41f546);

/// All parameters but those of the map slots.
struct HairMtlParam {
    enum : ParamID {
        COLOR_TINT = 101,
        COLOR_DIFFUSE = 102,
        COLOR_OPACITY = 103,
        LEVEL_TINT = 104,
        LEVEL_DIFFUSE = 105,
        LEVEL_OPACITY = 106,
        IOR = 107,
        GLOSSINESS = 108,
        SOFTNESS = 109,
        COLORLESS_GLOSSINESS = 110,
        /// In radians.
        HIGHLIGHT_SHIFT = 111,
        G_BUFFER_OVERRIDE = 139,
        MELANIN = 141,
        PHEOMELANIN = 142,
        RANDOMIZE_MELANIN = 143,
        COLORLESS_SPECULAR = 150,
        COLORED_SPECULAR = 151,
        TRANSMISSION = 152,
        GLINT_STRENGTH = 162,
        GI_SIMPLIFICATION = 166,
        MATERIAL_LIBRARY_ID = 167,

        /// Only old scenes have a value for it.
        REMOVED = 140,
    };
};

/// The map slots: the number of the sub-map, then the ids of the map, its switch and its amount.
struct HairMtlSlot {
    static constexpr MapSlot TINT{0, 112, 121, 130};
    static constexpr MapSlot DIFFUSE{1, 113, 122, 131};
    static constexpr MapSlot OPACITY{2, 114, 123, 132};
    static constexpr MapSlot IOR{3, 115, 124, 133};
    static constexpr MapSlot GLOSSINESS{4, 116, 125, 134};
    static constexpr MapSlot SOFTNESS{5, 117, 126, 135};
    static constexpr MapSlot COLORLESS_GLOSSINESS{6, 118, 127, 136};
    static constexpr MapSlot HIGHLIGHT_SHIFT{7, 119, 128, 137};
    /// Its amount is the strength of the bump.
    static constexpr MapSlot BUMP{8, 120, 129, 138};
    static constexpr MapSlot MELANIN{9, 144, 146, 148};
    static constexpr MapSlot PHEOMELANIN{10, 145, 147, 149};
    static constexpr MapSlot COLORLESS_SPECULAR{11, 153, 156, 159};
    static constexpr MapSlot COLORED_SPECULAR{12, 154, 157, 160};
    static constexpr MapSlot TRANSMISSION{13, 155, 158, 161};
    static constexpr MapSlot GLINT_STRENGTH{14, 163, 164, 165};

    static constexpr int COUNT = 15;
};

} // namespace Tamrix
