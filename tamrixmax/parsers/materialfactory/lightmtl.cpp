// Our light material: an emitting native material, or one that only glows.

#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/parsers/materialfactory/helpermaps.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/exclusions.h"

#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix {

namespace {

using Param = LightMtlParam;

constexpr int NO_GBUFFER_OVERRIDE = -1;

AlphaMode readAlphaMode(const SlotReader& reader, const RenderParams& params) {
    if (params.alphaAlwaysSolid) {
        return AlphaMode::SOLID;
    }
    return reader.getBool(Param::AFFECT_ALPHA) ? AlphaMode::FROM_OPACITY : AlphaMode::CLEAR;
}

} // namespace

IMaterialSet createFromLightMtl(::Mtl& material, const MaterialContext& context) {
    const SlotReader reader(context.params, context.node, material);
    const float intensity = reader.getFloat(Param::INTENSITY);
    const Rgb color = reader.getColor(Param::COLOR);
    const float visibility = context.state.visibility;
    Texmap* const opacityMap = reader.getEnabledMap({1, Param::OPACITY_TEXMAP, Param::OPACITY_TEXMAP_ON});
    Texmap* const emissionMap = reader.getEnabledMap({0, Param::TEXMAP, Param::TEXMAP_ON});
    const bool emits = reader.getBool(Param::EMIT_LIGHT);

    NativeMtlData data;
    copyIdentity(material, data);
    data.emissionExcludeList =
        Utils::getExcludedNodes(material.GetParamBlock(0), Param::EXCLUDE_LIST, Param::EXCLUDE_LIST_INCLUDE_MOD);
    data.emissionDirectionality = reader.getFloat(Param::DIRECTIONALITY);
    if (const int id = reader.getInt(Param::GBUFFER_OVERRIDE); id != NO_GBUFFER_OVERRIDE) {
        data.materialId = id;
    }
    data.alphaMode = readAlphaMode(reader, context.params);
    data.emission = createColorOrMap(context.params, context.node, emissionMap, color * intensity, {}, intensity);
    data.visibleInMasks = reader.getBool(Param::VISIBLE_IN_MASKS);
    data.shadowcatcherIlluminator = reader.getBool(Param::SHADOWCATCHER_ILLUMINATOR);
    data.twoSidedEmission = reader.getBool(Param::TWOSIDED_EMISSION);
    data.selfIlluminationOnly = !emits;
    data.opacity = createColorOrMap(context.params, context.node, opacityMap, monoConstant(visibility),
                                    context.getOpacityFlags() | MapFlag::OPAQUE, visibility);

    if (emits && (opacityMap || visibility < 1.f)) {
        // What lights the scene does not fade with the opacity by itself.
        data.emission.set(data.emission.constant, makeShared<MultMap>(data.emission, data.opacity));
    }
    if (emits && (!context.state.visibleToGi || !reader.getBool(Param::OCCLUDE_OTHER))) {
        data.opacity = ColorOrMap(monoConstant(0.f));
    }

    IMaterialSet set{.material = data.createMaterial(),
                     .visibleToGi = emits,
                     .visibleInReflections = context.state.visibleInReflections && reader.getBool(Param::VISIBLE_REFL),
                     .visibleInRefractions =
                         context.state.visibleInRefractions && reader.getBool(Param::VISIBLE_REFRACT),
                     .visibleDirectly = context.state.visibleDirectly && reader.getBool(Param::VISIBLE_DIRECT)};

    const bool directional = data.emissionProfile || data.emissionDirectionality > 0.f;
    if (reader.getBool(Param::NONDIRECTIONAL_FAKE) && set.visibleDirectly && emits && directional) {
        // Camera rays see the light without its falloff, while it lights the scene with it.
        data.emissionDirectionality = 0.f;
        data.emissionProfile = {};
        data.selfIlluminationOnly = true;
        set.directMaterial = data.createMaterial();
    }
    return set;
}

} // namespace Tamrix
