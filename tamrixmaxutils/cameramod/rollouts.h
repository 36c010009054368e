#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

std::vector<RolloutDesc> describeCameraModRollouts();

} // namespace Tamrix
