#include "tamrixmaxshared/ui/nodetable.h"

#include "tamrixlib/common/exception.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <windows/messagebox.h>

#include <unordered_set>

namespace Tamrix::Utils {

NodeTable::NodeTable(IParamBlock2* block, const ParamID nodesId, const ArrayView<const ParamID> parallelIds)
    : block(block), ids{nodesId} {
    ids.pushAll(parallelIds);
}

int NodeTable::size() const {
    return block->Count(nodesId());
}

bool NodeTable::isAligned() const {
    return std::ranges::all_of(parallelIds(), [this](const ParamID id) { return block->Count(id) == size(); });
}

INode* NodeTable::getNode(const int index) const {
    return block->GetINode(nodesId(), 0, index);
}

Stack<INode*> NodeTable::getNodes() const {
    Stack<INode*> nodes;
    for (int index = 0; index < size(); ++index) {
        if (INode* node = getNode(index)) {
            nodes.push(node);
        }
    }
    return nodes;
}

bool NodeTable::isValid(INode& node) const {
    constexpr int NEW_ENTRY = -1;
    PBValidator* validator = block->GetParamDef(nodesId()).validator;
    PB2Value value;
    value.r = &node;
    return !validator || validator->Validate(value, block->GetOwner(), nodesId(), NEW_ENTRY);
}

Stack<INode*> NodeTable::add(const ArrayView<INode* const> nodes) {
    const Stack<INode*> listed = getNodes();
    std::unordered_set<const INode*> seen(listed.begin(), listed.end());
    Stack<INode*> refused;
    for (INode* node : nodes) {
        if (seen.insert(node).second && isValid(*node) && !append(*node)) {
            refused.push(node);
        }
    }
    return refused;
}

bool NodeTable::append(INode& node) {
    for (const ParamID id : parallelIds()) {
        TAMRIX_CHECK(block->GetParameterType(id) == TYPE_FLOAT_TAB || block->GetParameterType(id) == TYPE_INT_TAB);
    }
    INode* const added = &node;
    const int index = block->Append(nodesId(), 1, &added);
    if (!getNode(index)) {
        block->Delete(nodesId(), index, 1);
        return false;
    }
    for (const ParamID id : parallelIds()) {
        block->Append(id, 1, &block->GetParamDef(id).def);
    }
    return true;
}

void NodeTable::remove(const int index) {
    for (const ParamID id : ids) {
        block->Delete(id, index, 1);
    }
}

void NodeTable::clear() {
    for (const ParamID id : ids) {
        block->ZeroCount(id);
    }
}

void NodeTable::invalidateUi() const {
    block->GetDesc()->InvalidateUI();
}

void warnOfDependencyLoops(const ArrayView<INode* const> nodes) {
    // The scene lives on while a message is shown.
    Stack<String> names;
    for (const INode* node : nodes) {
        names.push(node->GetName());
    }
    for (const String& name : names) {
        const String text = u"Cannot add object '" + name +
                            u"' - it would create a dependency loop.\n\nThis is caused by a 3ds Max limitation - for "
                            u"example when trying to pick an object for a Texmap include/exclude list whose material "
                            u"uses the same Texmap.";
        MessageBoxW(GetCOREInterface()->GetMAXHWnd(), text.cStr(), u"Tamrix warning", MB_OK | MB_ICONWARNING);
    }
}

} // namespace Tamrix::Utils
