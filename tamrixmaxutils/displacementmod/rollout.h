#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

inline constexpr MapID DISPLACEMENT_MOD_ROLLOUT = 0;

RolloutDesc describeDisplacementModRollout();

} // namespace Tamrix
