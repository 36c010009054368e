#pragma once

// The types of parameters, and of the arguments and results of published functions.

#include <host/types.h>

/// Declare a block's ids as `struct LightParam { enum : ParamID { ON = 120 }; };`, which converts and switches.
using ParamID = short;
/// Tells the rollouts of one block apart.
using MapID = short;

enum ParamType2 {
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    TYPE_RGBA = 2, ///< Three floats, despite its name.
    TYPE_POINT3 = 3,
    TYPE_BOOL = 4,
    TYPE_ANGLE = 5,     ///< Stored in radians, shown in degrees.
    TYPE_PCNT_FRAC = 6, ///< Stored as a fraction, shown in per cent.
    TYPE_WORLD = 7,     ///< A length in system units.
    TYPE_STRING = 8,
    TYPE_FILENAME = 9,
    TYPE_TIMEVALUE = 12,
    TYPE_MTL = 14,
    TYPE_TEXMAP = 15,
    TYPE_BITMAP = 16,
    TYPE_INODE = 17,
    TYPE_REFTARG = 18,
    TYPE_FRGBA = 22, ///< Four floats.

    // Only for published functions.
    TYPE_VOID = 24,
    TYPE_INTERVAL = 25,
    TYPE_VALUE = 30,
    TYPE_POINT2 = 31,
    TYPE_COLOR = 32,
    TYPE_INT64 = 33,
    TYPE_DOUBLE = 34,

    TYPE_TAB = 0x800,
    TYPE_FLOAT_TAB = TYPE_FLOAT | TYPE_TAB,
    TYPE_INT_TAB = TYPE_INT | TYPE_TAB,
    TYPE_RGBA_TAB = TYPE_RGBA | TYPE_TAB,
    TYPE_POINT3_TAB = TYPE_POINT3 | TYPE_TAB,
    TYPE_BOOL_TAB = TYPE_BOOL | TYPE_TAB,
    TYPE_STRING_TAB = TYPE_STRING | TYPE_TAB,
    TYPE_FILENAME_TAB = TYPE_FILENAME | TYPE_TAB,
    TYPE_MTL_TAB = TYPE_MTL | TYPE_TAB,
    TYPE_TEXMAP_TAB = TYPE_TEXMAP | TYPE_TAB,
    TYPE_INODE_TAB = TYPE_INODE | TYPE_TAB,

    TYPE_BY_VAL = 0x2000,
    TYPE_POINT3_BV = TYPE_POINT3 | TYPE_BY_VAL,
    TYPE_COLOR_BV = TYPE_COLOR | TYPE_BY_VAL,

    TYPE_BY_PTR = 0x4000,
    TYPE_INT_BP = TYPE_INT | TYPE_BY_PTR,
};

constexpr bool is_tab(const ParamType2 type) {
    return (type & TYPE_TAB) != 0;
}

/// The type of a table's entries; any other type is its own.
constexpr ParamType2 base_type(const ParamType2 type) {
    return static_cast<ParamType2>(type & ~TYPE_TAB);
}

/// Without the marks for tables and for the way of passing.
constexpr ParamType2 root_type(const ParamType2 type) {
    return static_cast<ParamType2>(type & ~(TYPE_TAB | TYPE_BY_VAL | TYPE_BY_PTR));
}

/// How a parameter's value is held: which member of a PB2Value counts.
enum class ParamStorage { INTEGER, FLOAT, POINT3, POINT4, STRING, ASSET, BITMAP, REFERENCE };

constexpr ParamStorage storage_of(const ParamType2 type) {
    switch (root_type(type)) {
    case TYPE_INT:
    case TYPE_BOOL:
    case TYPE_TIMEVALUE:
        return ParamStorage::INTEGER;
    case TYPE_RGBA:
    case TYPE_POINT3:
        return ParamStorage::POINT3;
    case TYPE_FRGBA:
        return ParamStorage::POINT4;
    case TYPE_STRING:
        return ParamStorage::STRING;
    case TYPE_FILENAME:
        return ParamStorage::ASSET;
    case TYPE_BITMAP:
        return ParamStorage::BITMAP;
    case TYPE_MTL:
    case TYPE_TEXMAP:
    case TYPE_INODE:
    case TYPE_REFTARG:
        return ParamStorage::REFERENCE;
    default:
        return ParamStorage::FLOAT;
    }
}
