#pragma once

// Published interfaces and their functions as values.

#include "standins/host/src/script/value.h"

#include <list>

class FPInterface;
class FPValue;
class ReferenceTarget;

namespace HostStandin::Script {

/// For a static interface, which lives as long as its plug-in.
Value interfaceValue(FPInterface& published);
/// An interface of the object's class with that name, or a function of one that the object itself implements.
std::optional<Value> publishedMember(ReferenceTarget& object, const std::string& name);

/// The last value of a script, for the plug-in that ran it. What has no counterpart is TYPE_VOID. A text points into
/// `texts`, which the caller keeps for as long as the result may be read.
FPValue toResult(const Value& value, std::list<MSTR>& texts);

} // namespace HostStandin::Script
