#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

std::vector<RolloutDesc> getCameraModRollouts();

} // namespace Tamrix
