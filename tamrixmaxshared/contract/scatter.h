#pragma once

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID TAMRIX_SCATTER_CLASS_ID(0x63b20069, 0x325e5220);

struct ScatterParam {
    enum : ParamID {
        // How it is shown in the viewports
        PREVIZ_TYPE = 401,
        ICON_SIZE = 404,
        AUTOMATIC_UPDATES = 414,
        POINT_CLOUD_FRACTION = 415,
        DISPLAY_COUNT = 429,
        USE_ORIGINAL_WIRE_COLORS = 430,
    };
};

} // namespace Tamrix
