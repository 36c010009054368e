#pragma once

// The one class of the test plug-in: a helper object with a control of every kind.

#include <host/paramtype.h>

namespace Lantern {

enum Rollout : MapID { MAIN, SHADE, LINKS };

enum Param : ParamID {
    ON = 1,
    WATTS,
    /// Follows WATTS when the user changes that.
    LUMENS,
    BULBS,
    TILT,
    OFFSET,
    SHAPE,
    FUEL,
    RADIUS,
    TINT,
    PATTERN,
    PANES,
    LABEL,
    PROFILE,
    AIM,
    LIT_NODES,
};

enum Control { IDC_DOUBLE = 500, IDC_PANE_MAP, IDC_ADD, IDC_REMOVE, IDC_WATTS_EDIT, IDC_WATTS_SPIN };

} // namespace Lantern
