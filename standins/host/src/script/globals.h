#pragma once

// The names that every script starts out with.

#include "standins/host/src/script/value.h"

namespace HostStandin::Script {

/// One of the host's variables or functions, a class or a core interface. Names are in lower case.
std::optional<Value> hostGlobal(const std::string& name, const Context& context);
/// False when the host has no variable of that name.
bool setHostGlobal(const std::string& name, const Value& value, const Context& context);

} // namespace HostStandin::Script
