#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

inline constexpr MapID SHADOW_CATCHER_MTL_ROLLOUT = 0;

RolloutDesc describeShadowCatcherMtlRollout();

} // namespace Tamrix
