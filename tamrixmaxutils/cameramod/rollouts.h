#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

/// The rollouts of the camera modifier's block, with the rules that enable their controls.
std::vector<RolloutDesc> describeCameraModRollouts();

} // namespace Tamrix
