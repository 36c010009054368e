#pragma once

// Depth-first walks that begin with their root, which may be null. Each ends as soon as the visitor answers false,
// and then answers false itself.

#include "tamrixlib/utility/flags.h"
#include "tamrixlib/utility/function.h"

class INode;
class Mtl;
class ReferenceTarget;
class Texmap;

namespace Tamrix::Utils {

enum class NodeWalk {
    /// After the children of the scene's root, go on through its XRef scenes.
    XREF_SCENES = 4,
};

/// Roots are visited too, and those have no object.
bool forEachNode(INode* start, const Function<bool(INode*)>& visit, Flags<NodeWalk> flags = {});

/// Each material of the tree once.
bool forEachMtl(::Mtl* root, const Function<bool(::Mtl*)>& visit);

/// Each map that the root leads to once, also through sub-materials and parameter blocks, but never through a node.
bool forEachTexmap(ReferenceTarget* root, const Function<bool(Texmap*)>& visit);

} // namespace Tamrix::Utils
