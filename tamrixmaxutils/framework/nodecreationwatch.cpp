#include "tamrixmaxutils/framework/nodecreationwatch.h"

#include <host/node.h>
#include <host/notify.h>

namespace Tamrix {

NodeCreationWatch::NodeCreationWatch(const ::Object& owner, Function<void(INode&)> onCreated)
    : owner(owner), onCreated(std::move(onCreated)) {
    RegisterNotification(onNodeAdded, this, NOTIFY_SCENE_ADDED_NODE);
}

NodeCreationWatch::~NodeCreationWatch() {
    UnRegisterNotification(onNodeAdded, this, NOTIFY_SCENE_ADDED_NODE);
}

void NodeCreationWatch::onNodeAdded(void* const watch, NotifyInfo* const info) {
    const auto& self = *static_cast<NodeCreationWatch*>(watch);
    if (auto* const node = static_cast<INode*>(info->callParam); node && node->GetObjectRef() == &self.owner) {
        self.onCreated(*node);
    }
}

} // namespace Tamrix
