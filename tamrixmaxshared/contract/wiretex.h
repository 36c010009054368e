#pragma once

// The map that draws the wireframe of the rendered geometry.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID WIRE_TEX_CLASS_ID(0x6520786f, 0x321045b4);

struct WireTexParam {
    enum : ParamID {
        BASE_COLOR = 1,
        EDGE_COLOR = 2,
        VERTEX_COLOR = 3,
        WIDTH_MODE = 4,
        ALL_EDGES = 5,
        VERTICES_ON = 6,
        EDGE_WIDTH_PIXELS = 7,
        EDGE_WIDTH_WORLD = 8,
        VERTEX_WIDTH_PIXELS = 9,
        VERTEX_WIDTH_WORLD = 10,
        EDGES_ON = 11,
        BASE_MAP = 12,
        BASE_MAP_ON = 13,
        FALLOFF = 14,
    };
};

/// How the widths of edges and corners are measured.
enum class WireWidthMode { PIXELS = 0, WORLD_UNITS = 1 };

} // namespace Tamrix
