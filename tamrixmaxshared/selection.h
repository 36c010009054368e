#pragma once

#include "tamrixlib/containers/stack.h"

class INode;

namespace Tamrix::Utils {

enum class SelectionAction { REPLACE = 0, ADD = 1, REMOVE = 2 };

/// In the order of selection.
Stack<INode*> getSelectedNodes();

/// One undo step, "Select" or "Deselect". Nulls and repeats are passed over.
void selectNodes(ArrayView<INode* const> nodes, SelectionAction action);
/// Makes the node the whole selection.
void selectNode(INode* node);

} // namespace Tamrix::Utils
