// Our shadow catcher.

#include "tamrixmaxshared/contract/shadowcatchermtl.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/conversions.h"

#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix {

namespace {

using Param = ShadowCatcherMtlParam;

/// The bits of `brdfFlags` that keep the reflection of old scenes.
constexpr std::uint8_t BRDF_LEGACY_CATCHER = 10;

} // namespace

IMaterialSet createFromShadowCatcherMtl(::Mtl& material, const MaterialContext& context) {
    const SlotReader reader(context.params, context.node, material);
    const RenderParams& params = context.params;
    IParamBlock2& block = *material.GetParamBlock(0);
    const auto atStart = [&](const ParamID id) { return block.GetTexmap(id, 0); };

    ShadowCatcherMtlData data;
    data.name = fromMstr(material.GetName());
    data.alphaMode = static_cast<CatcherAlpha>(reader.getInt(Param::ALPHA_MODE) & 0xff);
    data.projectionMode = static_cast<CatcherProjection>(reader.getInt(Param::PROJECTION_MODE) & 0xff);
    data.projectReflectionMaps = reader.getBool(Param::PROJECT_REFLECTION_MAPS);
    data.shadowAmount = reader.getFloat(Param::SHADOW_AMOUNT);
    data.backplate = createColorOrMap(params, context.node, atStart(Param::BACKPLATE_TEXMAP),
                                      reader.getColor(Param::BACKPLATE_COLOR), MapFlag::OPAQUE);

    const float level = reader.getFloat(Param::REFLECT_LEVEL);
    data.reflection = createColorOrMap(params, context.node, reader.getEnabledMap({5, Param::REFLECT_COLOR_TEXMAP}),
                                       reader.getColor(Param::COLOR_REFLECT) * level, MapFlag::OPAQUE, level);
    data.reflectionIor = createColorOrMap(params, context.node, reader.getEnabledMap({2, Param::FRESNEL_IOR_TEXMAP}),
                                          monoConstant(reader.getFloat(Param::REFLECT_IOR)), MapFlag::OPAQUE);
    data.reflectionGlossiness =
        createColorOrMap(params, context.node, reader.getEnabledMap({3, Param::REFLECT_GLOSSINESS_TEXMAP}),
                         monoConstant(reader.getFloat(Param::REFLECT_GLOSSINESS)), MapFlag::OPAQUE);
    if (reader.getBool(Param::LEGACY_REFLECT) && reader.getBool(Param::LEGACY_ENABLE)) {
        data.brdfFlags = BRDF_LEGACY_CATCHER;
    }
    data.bump = createBumpMap(params, context.node, atStart(Param::BUMP), block.GetFloat(Param::BUMP_AMOUNT, 0));
    data.useOffscreenColor = !reader.getBool(Param::USE_ENVIRO_OFFSCREEN);
    data.offscreen = createColorOrMap(params, context.node, atStart(Param::OFFSCREEN_MAP),
                                      toRgb(block.GetColor(Param::OFFSCREEN_COLOR, 0)).withAlpha(1.f), MapFlag::OPAQUE);
    return context.makeSet(data);
}

} // namespace Tamrix
