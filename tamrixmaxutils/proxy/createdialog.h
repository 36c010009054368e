#pragma once

namespace Tamrix {

/// The controls of the "Create Proxy" dialog, which asks for the frames of a proxy made from an animated node.
struct CreateProxyControl {
    enum : int {
        CURRENT_FRAME = 7131,
        ACTIVE_TIME_SEGMENT = 7132,
        CUSTOM_FRAME_RANGE = 7133,
        FROM_EDIT = 7134,
        FROM_SPIN = 7135,
        TO_EDIT = 7136,
        TO_SPIN = 7137,
        CREATE = 7138,
    };
};

} // namespace Tamrix
