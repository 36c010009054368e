// The host's materials that combine two others: Blend, Double Sided and Top/Bottom. The second of the two that take
// part becomes a layer over the first.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tamrixmax/parsers/materialfactory/helpermaps.h"
#include "tamrixmax/tamrixapi/maxmap.h"

#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix {

namespace {

/// The Top/Bottom material's blend never quite reaches 0, which would divide by it.
constexpr float LEAST_TOP_BOTTOM_BLEND = 1e-6f;

IParamBlock2& blockOf(::Mtl& material) {
    return *material.GetParamBlockByID(0);
}

/// The material of the slot while its switch is on.
::Mtl* getEnabled(const IParamBlock2& block, const ParamID materialId, const ParamID switchId, const TimeValue t) {
    return block.GetInt(switchId, t) ? block.GetMtl(materialId, t) : nullptr;
}

/// `lower` is the base, `upper` the layer over it by `weight`. Either may be left out.
IMaterialSet combine(::Mtl& container, ::Mtl* const lower, ::Mtl* const upper, const ColorOrMap& weight,
                     const String& containerName, const MaterialContext& context) {
    for (::Mtl* const part : {lower, upper}) {
        warnNestedMultiMtl(part, containerName, context);
    }
    const auto convert = [&](::Mtl* const part) {
        return convertMaterial(part, context.state, context.params, context.node, context.overrideColor);
    };
    if (!lower && !upper) {
        NativeMtlData data;
        copyIdentity(container, data);
        return {.material = data.createMaterial()};
    }
    if (!lower || !upper) {
        return convert(lower ? lower : upper);
    }
    LayeredMtlData data;
    data.baseMaterial = convert(lower).material;
    data.layerStack.push({convert(upper).material, weight});
    return context.makeSet(data);
}

} // namespace

IMaterialSet createFromBlend(::Mtl& material, const MaterialContext& context) {
    using Param = BlendMtlParam;
    const TimeValue t = context.params.time;
    const IParamBlock2& block = blockOf(material);
    ::Mtl* const first = getEnabled(block, Param::FIRST_MTL, Param::FIRST_MTL_ON, t);
    ::Mtl* const second = getEnabled(block, Param::SECOND_MTL, Param::SECOND_MTL_ON, t);
    Texmap* const mask = block.GetInt(Param::MASK_ON, t) ? block.GetTexmap(Param::MASK, t) : nullptr;
    const float amount = block.GetFloat(Param::MIX_AMOUNT, t);

    ::Mtl* const lower = first && (mask || !(amount >= 1.f)) ? first : nullptr;
    ::Mtl* const upper = second && (mask || amount > 0.f) ? second : nullptr;
    const ColorOrMap weight = createColorOrMap(context.params, context.node, mask, monoConstant(amount));
    return combine(material, lower, upper, weight, u"Blend", context);
}

IMaterialSet createFromDoublesided(::Mtl& material, const MaterialContext& context) {
    using Param = DoubleSidedMtlParam;
    const TimeValue t = context.params.time;
    const IParamBlock2& block = blockOf(material);
    ::Mtl* const facing = getEnabled(block, Param::FACING_MTL, Param::FACING_MTL_ON, t);
    ::Mtl* const back = getEnabled(block, Param::BACK_MTL, Param::BACK_MTL_ON, t);
    const float translucency = block.GetFloat(Param::TRANSLUCENCY, t) * 0.01f;
    const ColorOrMap weight(0.f, makeShared<DoublesidedMap>(translucency));
    return combine(material, back, facing, weight, u"Double Sided", context);
}

IMaterialSet createFromTopBottom(::Mtl& material, const MaterialContext& context) {
    using Param = TopBottomMtlParam;
    const TimeValue t = context.params.time;
    const IParamBlock2& block = blockOf(material);
    ::Mtl* const top = getEnabled(block, Param::TOP_MTL, Param::TOP_MTL_ON, t);
    ::Mtl* const bottom = getEnabled(block, Param::BOTTOM_MTL, Param::BOTTOM_MTL_ON, t);
    // From a percentage to -1 .. 1.
    const float offset = block.GetFloat(Param::POSITION, t) * 0.02f - 1.f;
    const bool local = block.GetInt(Param::COORDINATES, t) != 0;
    const float blend = std::max(block.GetFloat(Param::BLEND, t) * 0.01f, LEAST_TOP_BOTTOM_BLEND);
    const ColorOrMap weight(0.f, makeShared<TopBottomMap>(offset, blend, local));
    return combine(material, bottom, top, weight, u"Top/Bottom", context);
}

} // namespace Tamrix
