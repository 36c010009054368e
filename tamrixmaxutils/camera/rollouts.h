#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

/// The controls that the rollouts' procedures drive.
enum CameraControl {
    IDC_LUT_FILE = 5019,
    IDC_FOCUS_NODE = 6110,
    IDC_COLOR_TINT = 6717,
    IDC_LUT_LIST = 6788,
    IDC_VISIBILITY_LIST = 6869,
    IDC_VISIBILITY_PICK = 6871,
};

/// The rollouts of the camera's block, with the rules that enable their controls.
std::vector<RolloutDesc> describeCameraRollouts();

} // namespace Tamrix
