#pragma once

#include "standins/host/src/script/value.h"

namespace HostStandin::Script {

/// A function of the host, or a group of them such as `viewport`, by its name in lower case.
std::optional<Value> hostFunction(const std::string& name);

} // namespace HostStandin::Script
