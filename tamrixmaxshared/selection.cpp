#include "tamrixmaxshared/selection.h"

#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/undostep.h"

#include <host/interface.h>

#include <unordered_set>

namespace Tamrix::Utils {
namespace {

INodeTab withoutRepeats(const ArrayView<INode* const> nodes) {
    INodeTab distinct;
    std::unordered_set<const INode*> seen;
    for (INode* node : nodes) {
        if (node && seen.insert(node).second) {
            distinct.Append(1, &node);
        }
    }
    return distinct;
}

} // namespace

Stack<INode*> getSelectedNodes() {
    Interface& ip = *GetCOREInterface();
    Stack<INode*> nodes(ip.GetSelNodeCount());
    for (int i = 0; i < nodes.size(); ++i) {
        nodes[i] = ip.GetSelNode(i);
    }
    return nodes;
}

void selectNodes(const ArrayView<INode* const> nodes, const SelectionAction action) {
    const bool selects = action == SelectionAction::REPLACE || action == SelectionAction::ADD;
    TAMRIX_CHECK(selects || action == SelectionAction::REMOVE);

    Interface& ip = *GetCOREInterface();
    const UndoStep step(selects ? u"Select" : u"Deselect");
    if (action == SelectionAction::REPLACE) {
        ip.ClearNodeSelection(FALSE);
    }
    ip.SelectNodeTab(withoutRepeats(nodes), selects);
}

void selectNode(INode* node) {
    selectNodes(ArrayView<INode* const>(&node, 1), SelectionAction::REPLACE);
}

} // namespace Tamrix::Utils
