#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

inline constexpr MapID LIGHT_MTL_ROLLOUT = 0;

RolloutDesc describeLightMtlRollout();

} // namespace Tamrix
