#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

struct SkyRollout {
    enum : MapID { MAIN = 0, MORV_FAKE = 1 };
};

std::vector<RolloutDesc> describeSkyRollouts();

} // namespace Tamrix
