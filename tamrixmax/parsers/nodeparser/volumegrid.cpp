// The OpenVDB volume grid of the scene objects, shown as a medium in a transparent box.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/media/volumegridmedium.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmaxshared/objectstack.h"

#include <engine/scene.h>
#include <host/node.h>

namespace Tamrix {
namespace {

constexpr int UNREADABLE_FILE_CODE = 69;

} // namespace

void processVolumeGrid(ParseContext& context, const NodeRecord& record) {
    const TimeValue t = context.getRenderParams().time;
    INode* const node = record.node;
    // The object reads its files through the accessor that it derives from; any other object is not ours to render.
    auto* const accessor = dynamic_cast<VolumeGridDataAccessor*>(Utils::getBaseObject(node, t));
    if (!accessor) {
        return;
    }
    SharedPtr<VolumeGridMedium> medium;
    try {
        medium = makeShared<VolumeGridMedium>(node, record.transform, context.getRenderParams(), *accessor);
    } catch (const OpenVdbException& error) {
        reportNodeError(node, UNREADABLE_FILE_CODE, error.getMessage() + u"\nOffending scene node: " + node->GetName(),
                        u"Select node");
        return;
    }
    if (medium->isEmpty()) {
        return;
    }
    const Pos minimum = medium->getBoundsMinimum();
    const Pos maximum = medium->getBoundsMaximum();
    IGeometryGroup& group = context.getScene().getGeometryGroup(record.index);
    addMediumInstance(group, record, u"VolumeGridMedium", std::move(medium), t, minimum, maximum);
    context.registerNodeDependency(node, &group);
}

} // namespace Tamrix
