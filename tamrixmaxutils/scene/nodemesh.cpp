#include "tamrixmaxutils/scene/nodemesh.h"

#include <host/node.h>

namespace Tamrix {

TriObjectPtr Utils::getTriObject(INode* const node, const TimeValue t) {
    ::Object* const object = node->EvalWorldState(t, TRUE).obj;
    if (object && object->CanConvertToType(triObjectClassID)) {
        auto* const converted = static_cast<TriObject*>(object->ConvertToType(t, triObjectClassID));
        return {converted, {.isOwned = converted != object}};
    }
    if (auto* const source = dynamic_cast<IShapeMeshSource*>(object)) {
        TriObjectPtr shape(CreateNewTriObject(), {.isOwned = true});
        shape->mesh = source->copyShapeMesh(t);
        return shape;
    }
    return {};
}

} // namespace Tamrix
