// Our materials that are made of other materials: the layered one and the ray switch.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/layeredmtl.h"
#include "tamrixmaxshared/contract/rayswitchmtl.h"
#include "tamrixmaxshared/conversions.h"

#include <host/material.h>
#include <host/paramblock.h>

#include <map>

namespace Tamrix {

namespace {

constexpr int EMPTY_BASE_CODE = 34;

/// A layer that weighs less than this is left out.
constexpr float NEGLIGIBLE_LAYER = 1e-6f;

IMaterialSet convertPart(::Mtl* const part, const String& containerName, const MaterialContext& context) {
    warnNestedMultiMtl(part, containerName, context);
    return convertMaterial(part, context.state, context.params, context.node, context.overrideColor);
}

} // namespace

IMaterialSet createFromLayeredMtl(::Mtl& material, const MaterialContext& context) {
    using Param = LayeredMtlParam;
    const String containerName = u"Tamrix Layered";
    const IParamBlock2& block = *material.GetParamBlock(0);
    const TimeValue t = context.params.time;

    ::Mtl* const base = block.GetMtl(Param::BASE_MTL, t);
    if (!base && !context.params.inMtlEdit) {
        context.reportError(
            EMPTY_BASE_CODE,
            u"Layered materials should not be used with empty 'base material' slot.\nOffending material: " +
                fromMstr(material.GetName()));
    }
    const IMaterialSet baseSet = convertPart(base, containerName, context);

    LayeredMtlData data;
    for (int i = 0; i < LAYERED_MTL_LAYER_COUNT; ++i) {
        Texmap* const mask = block.GetTexmap(Param::MIXMAPS, t, i);
        const bool maskOn = block.GetInt(Param::MASKS_ON, t, i) != 0;
        const float amount = block.GetFloat(Param::AMOUNTS, t, i);
        const float maskAmount = block.GetFloat(Param::MASK_AMOUNTS, t, i);
        ::Mtl* const layer = block.GetMtl(Param::LAYERS, t, i);
        if (!layer || !block.GetInt(Param::LAYERS_ON, t, i) || !(amount > NEGLIGIBLE_LAYER)) {
            continue;
        }
        ColorOrMap weight = createColorOrMap(context.params, context.node, mask, monoConstant(amount), {}, amount,
                                             maskOn ? maskAmount : 0.f);
        const IMaterialSet layerSet = convertPart(layer, containerName, context);
        data.layerStack.push({layerSet.material, std::move(weight)});
    }
    if (data.layerStack.isEmpty()) {
        return baseSet;
    }
    data.baseMaterial = baseSet.material;
    return context.makeSet(data);
}

IMaterialSet createFromRaySwitchMtl(::Mtl& material, const MaterialContext& context) {
    using Param = RaySwitchMtlParam;
    const String containerName = u"Tamrix RaySwitch";
    const IParamBlock2& block = *material.GetParamBlock(0);
    const TimeValue t = context.params.time;

    ::Mtl* const gi = block.GetMtl(Param::GI_MTL, t);
    IMaterialSet result = convertPart(gi, containerName, context);
    result.visibleToGi = gi != nullptr;
    result.visibleInReflections = context.state.visibleInReflections;
    result.visibleInRefractions = context.state.visibleInRefractions;
    result.visibleDirectly = context.state.visibleDirectly;

    struct Target {
        ParamID id;
        SharedPtr<IMaterial> IMaterialSet::*slot;
        bool IMaterialSet::*visible;
    };
    constexpr Target TARGETS[] = {
        {Param::REFLECT_MTL, &IMaterialSet::reflectMaterial, &IMaterialSet::visibleInReflections},
        {Param::REFRACT_MTL, &IMaterialSet::refractMaterial, &IMaterialSet::visibleInRefractions},
        {Param::DIRECT_MTL, &IMaterialSet::directMaterial, &IMaterialSet::visibleDirectly},
    };
    // A material in two of these slots is converted once; the GI material is not among them.
    std::map<::Mtl*, IMaterialSet> converted;
    for (const Target& target : TARGETS) {
        ::Mtl* const part = block.GetMtl(target.id, t);
        if (!part) {
            result.*target.visible = false;
            continue;
        }
        auto found = converted.find(part);
        if (found == converted.end()) {
            found = converted.emplace(part, convertPart(part, containerName, context)).first;
        }
        const IMaterialSet& set = found->second;
        result.*target.slot = set.*target.slot ? set.*target.slot : set.material;
    }
    return result;
}

} // namespace Tamrix
