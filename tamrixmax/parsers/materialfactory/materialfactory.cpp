#include "tamrixmax/parsers/materialfactory/materialfactory.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tamrixmax/parsers/materialfactory/strictreaders.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/displacementmod.h"
#include "tamrixmaxshared/contract/hairmod.h"
#include "tamrixmaxshared/contract/hairmtl.h"
#include "tamrixmaxshared/contract/layeredmtl.h"
#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmaxshared/contract/mtl.h"
#include "tamrixmaxshared/contract/portalmtl.h"
#include "tamrixmaxshared/contract/rayswitchmtl.h"
#include "tamrixmaxshared/contract/shadowcatchermtl.h"
#include "tamrixmaxshared/contract/skinmtl.h"
#include "tamrixmaxshared/contract/volumemtl.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/wrappers.h"

#include <host/modifier.h>
#include <host/node.h>
#include <host/stdmaterials.h>

#include <algorithm>

namespace Tamrix {

namespace {

IMaterialSet createWireMaterial(const MaterialContext& context) {
    NativeMtlData data;
    data.name = String(u"wire_") + context.node->GetName();
    data.diffuse = context.overrideColor.valueOr(toRgb(Color(context.node->GetWireColor())));
    data.opacity = context.state.visibility;
    return context.makeSet(data);
}

IMaterialSet createFromPortalMtl(::Mtl&, const MaterialContext&) {
    return {.material = EnviroPortalMtlData().createMaterial()};
}

IMaterialSet createFromEmissiveMtl(::Mtl& material, const MaterialContext& context) {
    NativeMtlData data;
    data.emission =
        createColorOrMap(context.params, context.node, material.GetSubTexmap(0), Rgb::BLACK, MapFlag::OPAQUE);
    data.selfIlluminationOnly = true;
    return {.material = data.createMaterial()};
}

/// Another version of V-Ray may have other blocks: then it is converted as any material that we do not know.
IMaterialSet createFromVRayMtlOrUnsupported(::Mtl& material, const MaterialContext& context) {
    try {
        return createFromVRayMtl(material, context);
    } catch (const Utils::InvalidParam&) {
        return createUnsupported(material, context);
    }
}

template <const Class_ID& ID>
bool hasClassId(::Mtl& material) {
    return material.ClassID() == ID;
}

bool isStdMat(::Mtl& material) {
    return dynamic_cast<StdMat2*>(&material) != nullptr;
}

struct Converter {
    bool (*accepts)(::Mtl&);
    IMaterialSet (*convert)(::Mtl&, const MaterialContext&);
};

/// The first row that accepts a material converts it.
constexpr Converter CONVERTERS[] = {
    {hasClassId<MTL_CLASS_ID>, createFromMtl},
    {isStdMat, createFromStdMat},
    {hasClassId<PORTAL_MTL_CLASS_ID>, createFromPortalMtl},
    {hasClassId<LIGHT_MTL_CLASS_ID>, createFromLightMtl},
    {hasClassId<VOLUME_MTL_CLASS_ID>, createFromVolumeMtl},
    {hasClassId<SHADOW_CATCHER_MTL_CLASS_ID>, createFromShadowCatcherMtl},
    {hasClassId<LAYERED_MTL_CLASS_ID>, createFromLayeredMtl},
    {hasClassId<RAY_SWITCH_MTL_CLASS_ID>, createFromRaySwitchMtl},
    {hasClassId<BLEND_MTL_CLASS_ID>, createFromBlend},
    {hasClassId<DOUBLE_SIDED_MTL_CLASS_ID>, createFromDoublesided},
    {hasClassId<TOP_BOTTOM_MTL_CLASS_ID>, createFromTopBottom},
    {hasClassId<EMISSIVE_MTL_CLASS_ID>, createFromEmissiveMtl},
    {hasClassId<HAIR_MTL_CLASS_ID>, createFromHairMtl},
    {hasClassId<SKIN_MTL_CLASS_ID>, createFromSkinMtl},
    {hasClassId<PHYSICAL_MTL_CLASS_ID>, createFromPhysical},
    {isVRayMaterial, createFromVRayMtlOrUnsupported},
};

DisplacementSettings getNodeDisplacement(INode* const node, ::Mtl* const material, const TimeValue t,
                                         DisplacementCache& cache) {
    DisplacementSettings settings = getCachedMtlDisplacement(cache, material, t);
    if (node) {
        if (const auto modifiers = Utils::getModifiersOfClass(node, DISPLACEMENT_MOD_CLASS_ID); !modifiers.isEmpty()) {
            applyToSettings(*modifiers[0]->GetParamBlock(0), t, settings);
        }
    }
    if (std::abs(settings.minimum) <= NEGLIGIBLE && std::abs(settings.maximum) <= NEGLIGIBLE) {
        settings.map = nullptr;
    }
    return settings;
}

} // namespace

ObjState ObjState::ofNodeFlags(INode& node, const TimeValue t) {
    const bool visibleIndirectly = node.GetSecondaryVisibility();
    return {.visibleDirectly = node.GetPrimaryVisibility() != FALSE,
            .visibleInReflections = visibleIndirectly,
            .visibleInRefractions = visibleIndirectly,
            .visibleToGi = node.GenerateGlobalIllum() != 0,
            .visibility = node.GetVisibility(t)};
}

namespace {

void readHairModifier(INode& node, const TimeValue t, ObjState& state) {
    // The lowest one counts.
    if (const Stack<Modifier*> hair = Utils::getModifiersOfClass(&node, HAIR_MOD_CLASS_ID); !hair.isEmpty()) {
        state.hasHairModifier = true;
        state.hairAsPlanes = hair.back()->GetParamBlock(0)->GetInt(HairModParam::RENDER_AS_PLANES, t) != 0;
    }
}

MaterialRequest requestWithoutNode(INode* const node, ::Mtl* const material, const Optional<Rgb>& overrideColor) {
    MaterialRequest request;
    if (material) {
        request.keyObject = material;
    } else {
        request.keyObject = node;
        request.overrideColor = overrideColor.valueOr(MaterialRequest::NO_OVERRIDE_COLOR);
    }
    return request;
}

} // namespace

ObjState ObjState::ofNode(INode& node, const TimeValue t) {
    ObjState state = ofNodeFlags(node, t);
    readHairModifier(node, t, state);
    return state;
}

MaterialRequest makeMaterialRequest(INode* const node, ::Mtl* const material, ::Mtl* const displacementMaterial,
                                    const Optional<Rgb>& overrideColor, const TimeValue t, DisplacementCache& cache) {
    MaterialRequest request = requestWithoutNode(node, material, overrideColor);
    request.displacement = getNodeDisplacement(node, displacementMaterial, t, cache);
    if (node) {
        request.objState = ObjState::ofNode(*node, t);
    }
    return request;
}

MaterialRequest makeMaterialRequest(INode* const node, ::Mtl* const material, ::Mtl* const displacementMaterial,
                                    const Optional<Rgb>& overrideColor, const TimeValue t, DisplacementCache& cache,
                                    ModifierMemo& memo) {
    if (!node) {
        return makeMaterialRequest(node, material, displacementMaterial, overrideColor, t, cache);
    }
    // The modifiers that the walks below read are those above the object that the node refers to.
    const ::Object* const stack = node->GetObjOrWSMRef();
    if (!memo.holds(stack, displacementMaterial)) {
        memo.displacement = getNodeDisplacement(node, displacementMaterial, t, cache);
        ObjState fromModifiers;
        readHairModifier(*node, t, fromModifiers);
        memo.hasHairModifier = fromModifiers.hasHairModifier;
        memo.hairAsPlanes = fromModifiers.hairAsPlanes;
        memo.hold(stack, displacementMaterial);
    }
    MaterialRequest request = requestWithoutNode(node, material, overrideColor);
    request.displacement = memo.displacement;
    request.objState = ObjState::ofNodeFlags(*node, t);
    request.objState.hasHairModifier = memo.hasHairModifier;
    request.objState.hairAsPlanes = memo.hairAsPlanes;
    return request;
}

IMaterialSet convertMaterial(::Mtl* const material, const ObjState state, const RenderParams& params, INode* const node,
                             const Optional<Rgb>& overrideColor) {
    const MaterialContext context{params, node, state, overrideColor};
    ::Mtl* const resolved = Utils::resolveMaterial(material, params.time);
    if (!resolved) {
        return node ? createWireMaterial(context) : IMaterialSet{.material = NativeMtlData().createMaterial()};
    }
    const auto* const row = std::ranges::find_if(CONVERTERS, [&](const Converter& c) { return c.accepts(*resolved); });
    return row != std::end(CONVERTERS) ? row->convert(*resolved, context) : createUnsupported(*resolved, context);
}

} // namespace Tamrix
