#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID PROXY_CLASS_ID(0x2b0264bc, 0x05ec07f5);

struct ProxyParam {
    enum : ParamID {
        FILENAME = 0,
        CACHE_IN_RAM = 1,
        PREVIZ_TYPE = 2,
        POINTCLOUD_DENSITY = 3,
        VIEWPORT_ICON_SIZE = 4,
        ANIMATION_ENABLED = 5,
        ANIMATION_MODE = 6,
        ANIMATION_OFFSET = 7,
        ANIMATION_SPEED_MULTIPLIER = 8,
        FILENAME_EDIT_BOX = 9,
    };
};

/// How the viewports show a proxy.
struct ProxyPreviz {
    enum : int { SOLID_BOX = 0, WIRE_BOX = 1, POINT_CLOUD = 2, FULL_MESH = 3 };
};

/// What a proxy shows outside the recorded range.
struct ProxyAnimation {
    enum : int { REPEAT = 0, PING_PONG = 1, FREEZE = 2, HIDE = 3 };
};

} // namespace Tamrix
