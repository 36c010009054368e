#pragma once

// Published interfaces and their functions as values.

#include "standins/host/src/script/value.h"

class FPInterface;
class FPValue;
class ReferenceTarget;

namespace HostStandin::Script {

/// For a static interface, which lives as long as its plug-in.
Value interfaceValue(FPInterface& published);
/// An interface of the object's class with that name, or a function of one that the object itself implements.
std::optional<Value> publishedMember(ReferenceTarget& object, const std::string& name);

/// The last value of a script, for the plug-in that ran it. What has no counterpart is TYPE_VOID.
FPValue toResult(const Value& value);

} // namespace HostStandin::Script
