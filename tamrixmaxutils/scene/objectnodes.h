#pragma once

// The nodes that show an object, and what one node can take over from another.

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/utility/flags.h"

class INode;
class Object;

namespace Tamrix {

enum class NodeProperty { MATERIAL = 0x2, RENDERING = 0x4, TRANSFORM = 0x8, WIRE_COLOR = 0x10 };

inline constexpr Flags<NodeProperty> ALL_NODE_PROPERTIES{NodeProperty::MATERIAL, NodeProperty::RENDERING,
                                                         NodeProperty::TRANSFORM, NodeProperty::WIRE_COLOR};

namespace Utils {

/// Every node whose base object this is, those of XRef scenes included, in the order of the hierarchy.
Stack<INode*> findNodesWithObject(const ::Object* object);

/// What can be animated is copied for the current time.
void copyNodeProperties(const INode* from, INode* to, Flags<NodeProperty> properties);

} // namespace Utils
} // namespace Tamrix
