#pragma once

// The shadow type with which the host's own lights cast shadows in our renderer.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID SHADOWS_CLASS_ID(0x28704565, 0xcc151275);

struct ShadowsParam {
    enum : ParamID { AREA_RADIUS = 100, AREA_SHADOWS = 101, SAMPLES = 102 };
};

} // namespace Tamrix
