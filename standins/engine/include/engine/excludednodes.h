#pragma once

#include "tamrixlib/containers/stack.h"

#include <engine/api.h>

/// To the engine a node of the host is only an address.
class INode;

namespace Tamrix {

/// A set of nodes that are either the only ones left out or the only ones included. By default nothing is left out.
class TAMRIXCORE_API ExcludedNodes {
public:
    ExcludedNodes() = default;

    /// The nodes may come in any order and more than once.
    ExcludedNodes(Stack<INode*> listed, bool includeMode);

    /// Sorted by address.
    ArrayView<INode* const> getNodes() const { return nodes; }
    bool isIncludeMode() const { return includeMode; }

    bool isListed(const INode* node) const;
    bool passes(const INode* node) const { return (!nodes.isEmpty() && isListed(node)) == includeMode; }

    bool operator==(const ExcludedNodes&) const = default;

private:
    Stack<INode*> nodes;
    bool includeMode = false;
};

} // namespace Tamrix
