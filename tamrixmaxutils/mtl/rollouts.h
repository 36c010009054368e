#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

/// The rollouts of the main material, in the order in which they are shown.
std::vector<RolloutDesc> describeMtlRollouts();

} // namespace Tamrix
