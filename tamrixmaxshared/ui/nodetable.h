#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"

#include <host/paramtype.h>

class INode;
class IParamBlock2;

namespace Tamrix::Utils {

/// A node-list parameter with the float and integer tables whose entry i belongs to its node i. Every change keeps
/// them aligned; a TabUndoScope makes it undoable.
class NodeTable {
public:
    NodeTable() = default;
    NodeTable(IParamBlock2* block, ParamID nodesId, ArrayView<const ParamID> parallelIds);

    IParamBlock2* getParamBlock() const { return block; }
    /// The node list's id, then the parallel ones.
    ArrayView<const ParamID> getIds() const { return ids; }

    int size() const;
    bool isAligned() const;
    /// Null for a node that has been deleted.
    INode* getNode(int index) const;
    /// Without the deleted ones.
    Stack<INode*> getNodes() const;
    /// Asks the list's validator, if it has one.
    bool isValid(INode& node) const;

    /// Appends the nodes that are valid and not listed yet; the parallel tables get their defaults. Answers those that
    /// the host has refused.
    [[nodiscard]] Stack<INode*> add(ArrayView<INode* const> nodes);
    void remove(int index);
    void clear();

    void invalidateUi() const;

private:
    bool append(INode& node);
    ParamID nodesId() const { return ids[0]; }
    ArrayView<const ParamID> parallelIds() const { return getIds().subView(1); }

    IParamBlock2* block = nullptr;
    Stack<ParamID> ids;
};

/// Tells the user why NodeTable::add left these out. It waits for the user, so no undo step should be open.
void warnOfDependencyLoops(ArrayView<INode* const> nodes);

} // namespace Tamrix::Utils
