#pragma once

// The names that every script starts out with.

#include "standins/host/src/script/value.h"

namespace HostStandin::Script {

/// One of the host's variables or functions, a class or a core interface. Names are in lower case.
std::optional<Value> hostGlobal(const std::string& name, const Context& context);
/// False when the host has no variable of that name.
/// What hostGlobal always answers for the name when it is a host function: the host's variables and functions are
/// fixed, and come before classes and interfaces. Null for any other name.
const Value* fixedHostGlobal(const std::string& name);
bool setHostGlobal(const std::string& name, const Value& value, const Context& context);

} // namespace HostStandin::Script
