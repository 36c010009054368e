#pragma once

#include "tamrixmaxshared/contract/camera.h"
#include "tamrixmaxutils/cameracommon/overrides.h"

namespace Tamrix {

/// The rollouts of the camera's block.
struct CameraRollout {
    enum : MapID {
        DISPLAY = 0,
        PHOTOGRAPHIC = 1,
        PROJECTION = 2,
        DOF_MB = 3,
        BOKEH = 4,
        TILT_SHIFT = 5,
        TONE_MAPPING = 6,
        POSTPROCESS = 7,
        ENVIRONMENT = 8,
        DISTORTION = 9,
    };
};

inline constexpr StereoParams CAMERA_STEREO_PARAMS = {CameraParam::VR_EYE_SEPARATION, CameraParam::VR_FRONT_OFFSET,
                                                      CameraParam::VR_CONVERGENCE_SOURCE,
                                                      CameraParam::VR_CONVERGENCE_DISTANCE};

} // namespace Tamrix
