#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

/// The sky map's rollouts. Each model's own parameters are enabled only while it is chosen.
struct SkyRollout {
    enum : MapID { MAIN = 0, MORV_FAKE = 1 };
};

std::vector<RolloutDesc> describeSkyRollouts();

} // namespace Tamrix
