#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

/// The modifier's one rollout and its dialog.
inline constexpr MapID DISPLACEMENT_MOD_ROLLOUT = 0;

RolloutDesc describeDisplacementModRollout();

} // namespace Tamrix
