#include "tamrixmax/lister/lister.h"

#include "tamrixlib/thread/mainthread.h"
#include "tamrixmaxshared/contract/light.h"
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

bool isListedLight(INode* const node) {
    ::Object* const object = Utils::getBaseObject(node, GetCOREInterface()->GetTime());
    return object && object->ClassID() == TAMRIX_LIGHT_CLASS_ID;
}

Stack<INode*> findLights() {
    Stack<INode*> lights;
    Utils::forEachNode(GetCOREInterface()->GetRootNode(), [&](INode* const node) {
        if (isListedLight(node)) {
            lights.push(node);
        }
        return true;
    });
    return lights;
}

} // namespace

void LightLister::addNodes(Stack<Row> rows) {
    Utils::executeInMainThread([this, rows = std::move(rows)] {
        if (nodesAdded) {
            nodesAdded(rows);
        }
    });
}

void LightLister::removeNode(Row row) {
    Utils::executeInMainThread([this, row = std::move(row)] {
        if (nodeRemoved) {
            nodeRemoved(row);
        }
    });
}

Lister::Lister() {
    for (const int code : NOTIFICATIONS) {
        RegisterNotification(onNotification, this, code);
    }
}

Lister::~Lister() {
    UnRegisterNotification(onNotification, this);
}

SharedPtr<ILightLister>& Lister::getLightLister() {
    if (!lightLister) {
        lightLister = makeShared<LightLister>();
    }
    return lightLister;
}

void Lister::refresh() {
    addLights(findLights());
}

void Lister::addLights(const Stack<INode*>& nodes) {
    Stack<ILightLister::Row> added;
    for (INode* const node : nodes) {
        const SharedPtr<LightListerNode> row = makeShared<LightListerNode>(node);
        lightRows.push(row);
        ++rowCounts[node];
        added.push(row);
    }
    getLightLister()->addNodes(std::move(added));
}

void Lister::removeRowsOf(INode* const node) {
    const auto found = rowCounts.find(node);
    if (found == rowCounts.end()) {
        return;
    }
    rowCounts.erase(found);
    removeRowsWhere([node](const LightListerNode& row) { return row.isNode(node); });
}

void Lister::removeRowsOfScene() {
    std::set<INode*> scene;
    Utils::forEachNode(GetCOREInterface()->GetRootNode(), [&](INode* const node) {
        scene.insert(node);
        return true;
    });
    // One pass over the rows, however many nodes the scene has.
    removeRowsWhere([&](const LightListerNode& row) { return scene.contains(row.getNode()); });
    for (INode* const node : scene) {
        rowCounts.erase(node);
    }
}

void Lister::removeRowsWhere(const Function<bool(const LightListerNode&)>& isRemoved) {
    Stack<SharedPtr<LightListerNode>> kept;
    for (SharedPtr<LightListerNode>& row : lightRows) {
        if (isRemoved(*row)) {
            getLightLister()->removeNode(row);
        } else {
            kept.push(std::move(row));
        }
    }
    lightRows = std::move(kept);
}

void Lister::onNotification(void* const param, NotifyInfo* const info) {
    auto& lister = *static_cast<Lister*>(param);
    switch (info->intcode) {
    case NOTIFY_SCENE_ADDED_NODE:
        if (auto* const node = static_cast<INode*>(info->callParam); node && isListedLight(node)) {
            lister.addLights({node});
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
