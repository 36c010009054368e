#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

/// The light's rollouts, with the controls of their dialogs that the table does not declare.
struct LightRollout {
    enum : MapID { MAIN = 0, FAKES = 1, IES = 2 };
};

/// The controls that show no parameter.
struct LightControl {
    enum : int {
        TEMPERATURE_SWATCH = 5259,
        LISTER = 16419,
        EXCLUDE_LIST = 5261,
        EXCLUDE_PICK = 6236,
        IES_FILE = 5193,
        IES_INFO = 5190,
    };
};

std::vector<RolloutDesc> describeLightRollouts();

} // namespace Tamrix
