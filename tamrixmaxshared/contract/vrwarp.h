#pragma once

// The VR warp helper: a hotspot of a panorama through which a VR viewer jumps to another panorama. The renderer reads
// its block when it saves a VR render as JPEG.

#include <host/paramtype.h>

namespace Tamrix {

inline constexpr Class_ID VR_WARP_CLASS_ID(0x48a3d5f0, 0x56f871ca);

struct VrWarpParam {
    enum : ParamID {
        /// Shown under the warp in the viewer.
        NAME = 101,
        /// The target panorama's file name without ".jpg".
        TARGET = 102,
        /// The camera that renders the target panorama: renders from it carry no warp.
        PICK_CAMERA = 103,
        CAMERA_LIST = 104,
        /// True: the list names the cameras that see the warp; false: those that do not.
        INCLUDE_MOD = 105,
        SIZE = 106,
        /// Scales only the icon in the viewports.
        VIEWPORT_SIZE = 107,
        DEPTH_OVERRIDE = 108,
        DEPTH = 109,
    };
};

} // namespace Tamrix
