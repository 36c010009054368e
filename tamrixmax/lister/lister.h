#pragma once

#include "tamrixmax/lister/lightrow.h"
#include "tamrixmax/lister/scatterrow.h"

#include <engine/lister.h>
#include <host/notify.h>

#include <unordered_map>

class INode;

namespace Tamrix {

/// Hands the window its rows on the main thread; nothing happens before the window has set its callbacks.
template <class TInterface>
class NodeLister : public TInterface {
public:
    using Row = typename TInterface::Row;

    void setNodesAddedCallback(Function<void(Stack<Row>)> callback) override { nodesAdded = std::move(callback); }
    void addNodes(Stack<Row> rows) override;
    void setNodeRemovedCallback(Function<void(Row)> callback) override { nodeRemoved = std::move(callback); }
    void removeNode(Row row) override;

private:
    Function<void(Stack<Row>)> nodesAdded;
    Function<void(Row)> nodeRemoved;
};

class ScatterLister final : public NodeLister<IScatterLister> {};
class LightLister final : public NodeLister<ILightLister> {};

/// The rows of the scene's lights and scatter objects, which it keeps up to date as nodes come and go and scenes are
/// opened.
class Lister final : public ILister {
public:
    Lister();
    Lister(const Lister&) = delete;
    ~Lister() override;

    SharedPtr<IScatterLister>& getScatterLister() override;
    SharedPtr<ILightLister>& getLightLister() override;
    void refresh() override;

    /// Those handed out, in the order of their arrival.
    ArrayView<const SharedPtr<ScatterListerNode>> getScatterRows() const { return scatterRows; }
    ArrayView<const SharedPtr<LightListerNode>> getLightRows() const { return lightRows; }

private:
    static void onNotification(void* param, NotifyInfo* info);

    void addLights(const Stack<INode*>& nodes);
    void addScatters(const Stack<INode*>& nodes);
    template <class TRow, class TNodeLister>
    void addRows(const Stack<INode*>& nodes, Stack<SharedPtr<TRow>>& rows, TNodeLister& nodeLister);
    /// Every row of the node, also when it was listed more than once.
    void removeRowsOf(INode* node);
    void removeRowsOfScene();
    /// Hands the rows that the test picks to the window's node lister, and drops them; the others keep their order.
    template <class TRow, class TNodeLister>
    void removeRowsWhere(Stack<SharedPtr<TRow>>& rows, TNodeLister& nodeLister,
                         const Function<bool(const TRow&)>& isRemoved);

    SharedPtr<IScatterLister> scatterLister;
    SharedPtr<ILightLister> lightLister;
    Stack<SharedPtr<ScatterListerNode>> scatterRows;
    Stack<SharedPtr<LightListerNode>> lightRows;
    /// How many rows each node has, so that nodes without one cost no search.
    std::unordered_map<INode*, int> rowCounts;
};

} // namespace Tamrix
