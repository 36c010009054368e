#pragma once

// Filling a scatter's node lists from a test.

#include <host/paramtype.h>

class IParamBlock2;
class INode;

namespace Testing {

/// Appends the node to the scatter's list of distribution objects or of scattered objects, with a weight of 1 in the
/// list of weights that goes with it.
void appendToScatterList(IParamBlock2& block, ParamID list, INode& added);

} // namespace Testing
