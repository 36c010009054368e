// The fractal object as the engine's volume-fractal primitive.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmaxshared/fractaldata.h"
#include "tamrixmaxshared/objectstack.h"

#include <engine/scene.h>
#include <host/node.h>

namespace Tamrix {

void processFractal(ParseContext& context, const NodeRecord& record) {
    const TimeValue t = context.getRenderParams().time;
    ::Object* const base = Utils::getBaseObject(record.node, t);
    auto* const fractal = dynamic_cast<FractalObjectInterface*>(base);
    if (!fractal) {
        return;
    }
    IGeometryGroup& group = context.getScene().getGeometryGroup(record.index);
    group.reservePrimitives(1);
    IInstance& instance = group.addInstance(record.transform, record.node, ParseContext::makeInstanceData(record));

    VolumeFractalData data;
    Interval valid = FOREVER;
    Utils::getFractalData(data, *base->GetParamBlock(0), *fractal, t, valid);
    data.materialSlot = instance.getMaterialSetCount();
    Stack<IMaterialSet> sets;
    context.convertNodeMaterials(record, sets);
    for (IMaterialSet& set : sets) {
        instance.addMaterialSet(std::move(set));
    }
    group.addPrimitive(data);
    context.registerNodeDependency(record.node, &group);
}

} // namespace Tamrix
