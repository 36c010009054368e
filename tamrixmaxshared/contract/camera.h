#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID TAMRIX_CAMERA_CLASS_ID(0xa5843284, 0x654834cc);

struct CameraParam {
    enum : ParamID {
        TARGETED = 0,
    };
};

} // namespace Tamrix
