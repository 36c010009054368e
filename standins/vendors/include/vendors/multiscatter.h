#pragma once

// Another maker's scatter plug-in, as far as a renderer reads it. Its file exports four functions through which a
// renderer gets the copies of every scatter object of the scene at once, in the world; their names are in
// `ENTRY_POINTS`. Each object lays its copies out in a row along X of its node, `spacing` apart. Every call of an
// entry point is entered in `calls()`.
//
//     Vendors::MultiScatter::install();   // "MultiScatter.dlo" is loaded; scripts know "MultiScatter"

#include <host/animatable.h>
#include <host/math.h>
#include <host/paramtype.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define MULTISCATTER_API __attribute__((visibility("default")))

class INode;

namespace Vendors::MultiScatter {

inline constexpr Class_ID CLASS_ID(0x22c14099, 0x358a09fe);
inline constexpr const MCHAR* FILE_NAME = u"MultiScatter.dlo";
inline constexpr const char* ENTRY_POINTS[] = {"calculateScatterProxy", "getScatterProxyCount", "getScatterProxy",
                                               "freeScatterProxy"};

inline constexpr BlockID PARAM_BLOCK_ID = 0x4d53;

struct Param {
    enum : ParamID {
        COUNT = 1,
        SPACING = 2,
        MODEL = 3,
    };
};

/// One copy, in the layout that renderers read.
struct Proxy {
    /// In the world.
    Matrix3 transform;
    std::uint8_t reserved0[56 - sizeof(Matrix3)];
    /// Null: the copy is not shown.
    INode* model;
    std::uint8_t reserved1[72 - 64];
    std::int32_t index;
    std::uint8_t reserved2[80 - 76];
    /// The scatter node's wire colour.
    float colour[3];
    std::uint8_t reserved3[104 - 92];
};
static_assert(offsetof(Proxy, model) == 56 && offsetof(Proxy, index) == 72 && offsetof(Proxy, colour) == 80 &&
              sizeof(Proxy) == 104);

/// The entry points by their names, then "plugin.load" for each time the plug-in entered the host.
MULTISCATTER_API std::vector<std::string>& calls();

/// Enters the plug-in file into the host, once.
MULTISCATTER_API void install();

} // namespace Vendors::MultiScatter
