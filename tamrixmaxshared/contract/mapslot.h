#pragma once

#include <host/paramtype.h>

namespace Tamrix {

/// One of a material's slots for a map: its number as a sub-map, and the parameters behind it.
struct MapSlot {
    static constexpr ParamID NONE = 0;

    int index = 0;
    ParamID texmap = NONE;
    ParamID on = NONE;
    /// The share of the map in its mix with the constant, as a fraction.
    ParamID amount = NONE;
};

} // namespace Tamrix
