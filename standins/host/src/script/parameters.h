#pragma once

// The parameters of blocks, in the units and types that scripts use.

#include "standins/host/src/script/value.h"

class Animatable;

namespace HostStandin::Script {

/// Nothing, or false, when no block of `object` has a parameter of that name.
std::optional<Value> getParameter(Animatable& object, const std::string& name, const Context& context);
bool setParameter(Animatable& object, const std::string& name, const Value& value, const Context& context);

} // namespace HostStandin::Script
