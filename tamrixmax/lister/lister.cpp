#include "tamrixmax/lister/lister.h"

#include "tamrixlib/thread/mainthread.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/walks.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/notify.h>

#include <set>

namespace Tamrix {

namespace {

constexpr int NOTIFICATIONS[] = {NOTIFY_SCENE_ADDED_NODE, NOTIFY_SCENE_PRE_DELETED_NODE, NOTIFY_SYSTEM_PRE_NEW,
                                 NOTIFY_SYSTEM_PRE_RESET, NOTIFY_FILE_PRE_OPEN,          NOTIFY_FILE_POST_OPEN};
/// The new scene keeps nothing of the old.
constexpr int NEW_KEEPS_NOTHING = 1;

enum class Kind { NONE, SCATTER, LIGHT };

Kind kindOf(INode* const node) {
    ::Object* const object = Utils::getBaseObject(node, GetCOREInterface()->GetTime());
    if (!object) {
        return Kind::NONE;
    }
    const Class_ID id = object->ClassID();
    return id == TAMRIX_SCATTER_CLASS_ID ? Kind::SCATTER : id == TAMRIX_LIGHT_CLASS_ID ? Kind::LIGHT : Kind::NONE;
}

} // namespace

template <class TInterface>
void NodeLister<TInterface>::addNodes(Stack<Row> rows) {
    Utils::executeInMainThread([this, rows = std::move(rows)] {
        if (nodesAdded) {
            nodesAdded(rows);
        }
    });
}

template <class TInterface>
void NodeLister<TInterface>::removeNode(Row row) {
    Utils::executeInMainThread([this, row = std::move(row)] {
        if (nodeRemoved) {
            nodeRemoved(row);
        }
    });
}

template class NodeLister<IScatterLister>;
template class NodeLister<ILightLister>;

Lister::Lister() {
    for (const int code : NOTIFICATIONS) {
        RegisterNotification(onNotification, this, code);
    }
}

Lister::~Lister() {
    UnRegisterNotification(onNotification, this);
}

SharedPtr<IScatterLister>& Lister::getScatterLister() {
    if (!scatterLister) {
        scatterLister = makeShared<ScatterLister>();
    }
    return scatterLister;
}

SharedPtr<ILightLister>& Lister::getLightLister() {
    if (!lightLister) {
        lightLister = makeShared<LightLister>();
    }
    return lightLister;
}

void Lister::refresh() {
    Stack<INode*> scatters;
    Stack<INode*> lights;
    Utils::forEachNode(GetCOREInterface()->GetRootNode(), [&](INode* const node) {
        switch (kindOf(node)) {
        case Kind::SCATTER:
            scatters.push(node);
            break;
        case Kind::LIGHT:
            lights.push(node);
            break;
        case Kind::NONE:
            break;
        }
        return true;
    });
    addLights(lights);
    addScatters(scatters);
}

void Lister::addLights(const Stack<INode*>& nodes) {
    addRows(nodes, lightRows, *getLightLister());
}

void Lister::addScatters(const Stack<INode*>& nodes) {
    addRows(nodes, scatterRows, *getScatterLister());
}

template <class TRow, class TNodeLister>
void Lister::addRows(const Stack<INode*>& nodes, Stack<SharedPtr<TRow>>& rows, TNodeLister& nodeLister) {
    Stack<typename TNodeLister::Row> added;
    for (INode* const node : nodes) {
        const SharedPtr<TRow> row = makeShared<TRow>(node);
        rows.push(row);
        ++rowCounts[node];
        added.push(row);
    }
    nodeLister.addNodes(std::move(added));
}

void Lister::removeRowsOf(INode* const node) {
    const auto found = rowCounts.find(node);
    if (found == rowCounts.end()) {
        return;
    }
    rowCounts.erase(found);
    switch (kindOf(node)) {
    case Kind::SCATTER:
        removeRowsWhere<ScatterListerNode>(scatterRows, *getScatterLister(),
                                           [node](const ScatterListerNode& row) { return row.isNode(node); });
        break;
    case Kind::LIGHT:
        removeRowsWhere<LightListerNode>(lightRows, *getLightLister(),
                                         [node](const LightListerNode& row) { return row.isNode(node); });
        break;
    case Kind::NONE:
        break;
    }
}

void Lister::removeRowsOfScene() {
    std::set<INode*> scene;
    Utils::forEachNode(GetCOREInterface()->GetRootNode(), [&](INode* const node) {
        scene.insert(node);
        return true;
    });
    // One pass over the rows, however many nodes the scene has.
    removeRowsWhere<ScatterListerNode>(scatterRows, *getScatterLister(),
                                       [&](const ScatterListerNode& row) { return scene.contains(row.getNode()); });
    removeRowsWhere<LightListerNode>(lightRows, *getLightLister(),
                                     [&](const LightListerNode& row) { return scene.contains(row.getNode()); });
    for (INode* const node : scene) {
        rowCounts.erase(node);
    }
}

template <class TRow, class TNodeLister>
void Lister::removeRowsWhere(Stack<SharedPtr<TRow>>& rows, TNodeLister& nodeLister,
                             const Function<bool(const TRow&)>& isRemoved) {
    Stack<SharedPtr<TRow>> kept;
    for (SharedPtr<TRow>& row : rows) {
        if (isRemoved(*row)) {
            nodeLister.removeNode(row);
        } else {
            kept.push(std::move(row));
        }
    }
    rows = std::move(kept);
}

void Lister::onNotification(void* const param, NotifyInfo* const info) {
    auto& lister = *static_cast<Lister*>(param);
    switch (info->intcode) {
    case NOTIFY_SCENE_ADDED_NODE:
        if (auto* const node = static_cast<INode*>(info->callParam)) {
            switch (kindOf(node)) {
            case Kind::SCATTER:
                lister.addScatters({node});
                break;
            case Kind::LIGHT:
                lister.addLights({node});
                break;
            case Kind::NONE:
                break;
            }
        }
        break;
    case NOTIFY_SCENE_PRE_DELETED_NODE:
        lister.removeRowsOf(static_cast<INode*>(info->callParam));
        break;
    case NOTIFY_SYSTEM_PRE_NEW:
        if (info->callParam && *static_cast<const int*>(info->callParam) == NEW_KEEPS_NOTHING) {
            lister.removeRowsOfScene();
        }
        break;
    case NOTIFY_SYSTEM_PRE_RESET:
    case NOTIFY_FILE_PRE_OPEN:
        lister.removeRowsOfScene();
        break;
    case NOTIFY_FILE_POST_OPEN:
        lister.refresh();
        break;
    default:
        break;
    }
}

} // namespace Tamrix
