#pragma once

#include "standins/host/src/script/value.h"

class INode;

namespace HostStandin::Script {

/// A node has its own properties and those of its base object. The root is undefined.
Value nodeValue(INode& node);
bool isNodeProperty(const std::string& name);

/// A node, or an array of them. Throws Error for anything else.
Tab<INode*> toNodes(const Value& value, const Context& context);

} // namespace HostStandin::Script
