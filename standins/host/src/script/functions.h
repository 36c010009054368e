#pragma once

#include "standins/host/src/script/value.h"

namespace HostStandin::Script {

/// A function of the host, or a group of them such as `viewport`, by its name in lower case.
std::optional<Value> hostFunction(const std::string& name);
/// The same, kept for the life of the process; null when there is none.
const Value* findHostFunction(const std::string& name);

} // namespace HostStandin::Script
