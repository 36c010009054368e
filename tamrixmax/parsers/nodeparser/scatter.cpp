// The instances of our scatter object: one generated record for each, grouped by their model like real nodes.

#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmaxshared/conversions.h"

#include <host/node.h>

namespace Tamrix {

void processScatter(ParseContext& context, INode* const node, NodeRecords& records) {
    auto* const scatter =
        dynamic_cast<Scatter::FpInterface*>(node->GetObjectRef()->GetInterface(SCATTER_FP_INTERFACE_ID));
    if (!scatter) {
        return;
    }
    const TimeValue t = context.getRenderParams().time;
    // A rejected update leaves the scatter's last result, which answers only for its own times.
    scatter->update(Interval(t, t), t);
    const int count = scatter->getInstanceCount();
    records.ensureCapacity(std::int64_t(records.size()) + std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        context.pollWhileParsing();
        Scatter::InstanceRecord instance;
        instance.size = sizeof(Scatter::InstanceRecord);
        instance.modelIndex = -1;
        instance.transformFlags = 0;
        if (!scatter->getInstance(i, t, instance) || instance.size < sizeof(Scatter::InstanceRecord)) {
            continue;
        }
        INode* const model = scatter->getModelNode(instance.modelIndex);
        if (!model) {
            continue;
        }
        records.push({.node = model,
                      .index = context.nextRecordIndex(),
                      .transform = toAffineTm(instance.transform),
                      .colour = toRgb(Color(model->GetWireColor())),
                      .material = model->GetMtl(),
                      .sourceNode = node,
                      .instanceIndex = i,
                      .copyId = 0,
                      .generated = true});
    }
    scatter->clear();
}

} // namespace Tamrix
