#pragma once

#include "tamrixmaxshared/contract/cameramod.h"
#include "tamrixmaxutils/cameracommon/overrides.h"

namespace Tamrix {

/// The rollouts of the camera modifier's block.
struct CameraModRollout {
    enum : MapID { BASIC = 0, TONE_MAPPING = 1, PROJECTION = 2, BLOOM_GLARE = 3, VIGNETTE = 4, SHARPENING = 5 };
};

inline constexpr StereoParams CAMERA_MOD_STEREO_PARAMS = {
    CameraModParam::VR_EYE_SEPARATION, CameraModParam::VR_FRONT_OFFSET, CameraModParam::VR_CONVERGENCE_SOURCE,
    CameraModParam::VR_CONVERGENCE_DISTANCE};

} // namespace Tamrix
