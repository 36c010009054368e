#pragma once

#include "standins/host/src/script/value.h"

namespace HostStandin::Script {

/// `actionMan`: the host's menu commands, all in one table.
Value actionManager();

} // namespace HostStandin::Script
