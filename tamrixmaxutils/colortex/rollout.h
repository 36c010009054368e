#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

inline constexpr MapID COLOR_TEX_ROLLOUT = 0;

RolloutDesc describeColorTexRollout();

} // namespace Tamrix
