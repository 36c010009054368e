#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

/// The map's one rollout: its dialog and the swatch that previews the colour.
inline constexpr MapID COLOR_TEX_ROLLOUT = 0;

RolloutDesc describeColorTexRollout();

} // namespace Tamrix
