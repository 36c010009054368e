#pragma once

#include "tamrixlib/utility/function.h"

class INode;
class Object;
struct NotifyInfo;

namespace Tamrix {

/// A member of an object, which hears through it of each node that is added to the scene to show that object.
class NodeCreationWatch {
public:
    NodeCreationWatch(const ::Object& owner, Function<void(INode&)> onCreated);
    NodeCreationWatch(const NodeCreationWatch&) = delete;
    ~NodeCreationWatch();

private:
    static void onNodeAdded(void* watch, NotifyInfo* info);

    const ::Object& owner;
    const Function<void(INode&)> onCreated;
};

} // namespace Tamrix
