#include "tamrixmaxshared/ui/includeexclude.h"

#include "tamrixlib/common/exception.h"
#include "tamrixmaxshared/ui/tabrestorer.h"

#include <host/interface.h>
#include <host/light.h>

#include <unordered_set>

namespace Tamrix::Utils {

namespace {

constexpr ParamID NO_FLAG = 0;

bool includes(IParamBlock2& block, const ParamID includeFlagId) {
    return includeFlagId == NO_FLAG || block.GetInt(includeFlagId) != 0;
}

Stack<INode*> getNodesOf(const ExclList& list) {
    Stack<INode*> nodes;
    for (int index = 0; index < list.Count(); ++index) {
        if (INode* node = list[index]) {
            nodes.push(node);
        }
    }
    return nodes;
}

/// Nodes that stay keep their entries in the parallel tables. Answers the nodes that the host has refused.
Stack<INode*> bringTo(NodeTable& table, const Stack<INode*>& nodes, const String& undoName) {
    const TabUndoScope undo(*table.getParamBlock(), table.getIds(), undoName);
    const std::unordered_set<const INode*> wanted(nodes.begin(), nodes.end());
    for (int index = table.size() - 1; index >= 0; --index) {
        if (!wanted.contains(table.getNode(index))) {
            table.remove(index);
        }
    }
    return table.add(nodes);
}

} // namespace

void editIncludeExcludeList(IParamBlock2* block, const ParamID nodesId, const ParamID includeFlagId,
                            const ArrayView<const ParamID> parallelIds, const String& undoName) {
    NodeTable table(block, nodesId, parallelIds);
    ExclList list;
    for (const INode* node : table.getNodes()) {
        list.AddNode(node);
    }
    list.SetFlag(NT_INCLUDE, includes(*block, includeFlagId));
    if (!GetCOREInterface()->DoExclusionListDialog(&list)) {
        return;
    }

    Stack<INode*> refused;
    {
        const UndoStep step(undoName);
        refused = bringTo(table, getNodesOf(list), undoName);
        if (includeFlagId != NO_FLAG) {
            block->SetValue(includeFlagId, 0, list.TestFlag(NT_INCLUDE));
        }
    }
    table.invalidateUi();
    warnOfDependencyLoops(refused);
}

String getIncludeExcludeCaption(IParamBlock2* block, const ParamID nodesId, const ParamID includeFlagId,
                                const String& singular, const String& plural) {
    const int count = NodeTable(block, nodesId, {}).getNodes().size();
    return toStr(count) + u" " + (count == 1 ? singular : plural) +
           (includes(*block, includeFlagId) ? u" included..." : u" excluded...");
}

IncludeExcludeButtons::IncludeExcludeButtons(const HWND dialog, const int listButtonId, const int pickButtonId,
                                             IParamBlock2* block, const ParamID nodesId, const ParamID includeFlagId,
                                             const PickModeButton::Mode mode)
    : block(block),
      nodesId(nodesId),
      includeFlagId(includeFlagId),
      listButtonId(listButtonId),
      pickButtonId(pickButtonId),
      listButton(getButton(dialog, listButtonId)) {
    TAMRIX_CHECK(listButton != nullptr);
    pickButton.init(dialog, pickButtonId, block, nodesId, mode);
}

bool IncludeExcludeButtons::onCommand(const WPARAM command) {
    const int id = LOWORD(command);
    if (id == listButtonId) {
        editIncludeExcludeList(block, nodesId, includeFlagId);
        return true;
    }
    if (id == pickButtonId) {
        pickButton.onButton(isRightClick(command));
        return true;
    }
    return false;
}

void IncludeExcludeButtons::updateCaption(const String& singular, const String& plural) {
    listButton->SetText(getIncludeExcludeCaption(block, nodesId, includeFlagId, singular, plural).cStr());
}

void IncludeExcludeButtons::setEnabled(const bool enabled) {
    listButton->Enable(enabled);
    pickButton.setEnabled(enabled);
}

} // namespace Tamrix::Utils
