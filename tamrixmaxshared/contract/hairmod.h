#pragma once

// The modifier that says how a node's hair is rendered.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID HAIR_MOD_CLASS_ID(0x61641645, 0xacd6545e);

struct HairModParam {
    enum : ParamID {
        RENDER_AS_PLANES = 100,
    };
};

} // namespace Tamrix
