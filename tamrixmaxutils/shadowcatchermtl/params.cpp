#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/valueparams.h"
#include "tamrixmaxutils/shadowcatchermtl/rollout.h"
#include "tamrixmaxutils/shadowcatchermtl/shadowcatchermtl.h"

namespace Tamrix {

namespace {

using Param = ShadowCatcherMtlParam;

constexpr MapID MAIN = SHADOW_CATCHER_MTL_ROLLOUT;

constexpr const MCHAR* BACKPLATE_TOOLTIP = u"The back plate for compositing - a real world photo.";
constexpr const MCHAR* OFFSCREEN_TOOLTIP = u"Use this map for off-view rays when using simple backplate.";

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow SHADOW_CATCHER_MTL_PARAMS[] = {
    colorParam(Param::BACKPLATE_COLOR, u"backplateColor", {0.5f, 0.5f, 0.5f}).animatable().colorSwatch(MAIN)
        .localName(u"enviroBackplateColor").tooltip(BACKPLATE_TOOLTIP),
    texmapParam(Param::BACKPLATE_TEXMAP, u"backplateTexmap").subObject(0).texmapButton(MAIN)
        .localName(u"enviroBackplateTexmap").tooltip(BACKPLATE_TOOLTIP),
    colorParam(Param::COLOR_REFLECT, u"colorReflect", {1.f, 1.f, 1.f}).animatable().colorSwatch(MAIN)
        .localName(u"reflectionColor"),
    floatRow(Param::SHADOW_AMOUNT, u"shadowAmount", 1.f, MAIN, u"Shadow amount:").range(0.1, 10)
        .tooltip(u"How much light is bounced off the shadow catcher onto other objects (a relative value). "
                 u"Increasing the value will force less light bouncing, therefore making shadows darker."),
    floatRow(Param::REFLECT_LEVEL, u"reflectLevel", 0.f, MAIN, u"Level:").range(0, 1).localName(u"reflectionLevel"),
    floatRow(Param::REFLECT_IOR, u"reflectIor", 1.52f, MAIN, u"Fresnel IOR:").range(1, 999)
        .localName(u"reflectionFresnelIor")
        .tooltip(u"Index of refraction (IOR) for Fresnel reflections.\n\nThis controls the amount of material "
                 u"reflection in a physically plausible way. Higher values create stronger reflection. Set this to 999 "
                 u"to disable the fresnel effect (i.e. to create a mirror-like material)."),
    floatRow(Param::REFLECT_GLOSSINESS, u"reflectGlossiness", 0.5f, MAIN, u"Glossiness:").range(0, 1)
        .localName(u"reflectionGlossiness"),
    intParam(Param::ALPHA_MODE, u"alphaMode", ShadowCatcherAlphaMode::SOLID).range(1, 3).animatable()
        .comboBox(MAIN, {{u"Always solid", ShadowCatcherAlphaMode::SOLID},
                         {u"For compositing", ShadowCatcherAlphaMode::COMPOSITING},
                         {u"Always transparent", ShadowCatcherAlphaMode::TRANSPARENT}})
        .caption(u"Alpha mode:")
        .tooltip(u"How the shadow catcher is displayed in the alpha channel. Note that using the option \"For "
                 u"compositing\" also makes the shadow catcher black for direct rays, which is required for correct "
                 u"workflow."),
    // Scenes and scripts know it by this spelling.
    texmapParam(Param::OFFSCREEN_MAP, u"ofscreenMap").subObject(1).texmapButton(MAIN).localName(u"offscreenTexmap")
        .tooltip(OFFSCREEN_TOOLTIP),
    intParam(Param::PROJECTION_MODE, u"projectionMode", ShadowCatcherProjection::SCREEN).range(0, 2).animatable()
        .comboBox(MAIN, {{u"Screen projection onto geometry", ShadowCatcherProjection::SCREEN},
                         {u"Enviro projection onto geometry", ShadowCatcherProjection::ENVIRONMENT},
                         {u"Do not alter projection", ShadowCatcherProjection::UNCHANGED}})
        .caption(u"Projection mode:")
        .tooltip(u"How to handle projection for secondary (reflected) rays that hit the material. This generally "
                 u"needs to be set to correspond with the backplate projection (simple backplate or 360\u00b0 enviro "
                 u"map) to get correct reflections of the shadow catcher on scene objects."),
    switchRow(Param::PRESERVE_ASPECT_RATIO, u"preserveAspectRatio", false, MAIN, u"Preserve aspect ratio"),
    switchRow(Param::USE_ENVIRO_OFFSCREEN, u"useEnviroOffscreen", true, MAIN, u"Use enviro for off-screen rays")
        .localName(u"useEnviroForOffScreenRays")
        .tooltip(u"Use scene environment for off-view rays when using simple backplate."),
    colorParam(Param::OFFSCREEN_COLOR, u"offscreenColor", {1.f, 1.f, 1.f}).animatable().colorSwatch(MAIN)
        .localName(u"offScreenColor").tooltip(OFFSCREEN_TOOLTIP),
    texmapParam(Param::FRESNEL_IOR_TEXMAP, u"fresnelIorTexmap").subObject(2).texmapButton(MAIN)
        .localName(u"reflectionFresnelIorTexmap"),
    texmapParam(Param::REFLECT_GLOSSINESS_TEXMAP, u"reflectGlossinessTexmap").subObject(3).texmapButton(MAIN)
        .localName(u"reflectionGlossinessTexmap"),
    texmapParam(Param::REFLECT_COLOR_TEXMAP, u"reflectColorTexmap").subObject(5).texmapButton(MAIN)
        .localName(u"reflectionColorTexmap"),
    texmapParam(Param::BUMP, u"bump").subObject(4).texmapButton(MAIN).localName(u"bumpTexmap"),
    floatParam(Param::BUMP_AMOUNT, u"bumpAmount", 1.f).range(0, 999).animatable().spinner(MAIN),
    switchRow(Param::PROJECT_REFLECTION_MAPS, u"projectReflectionMaps", true, MAIN, u"Use matte projection mode")
        .localName(u"useMatteProjectionMode")
        .tooltip(u"When enabled, all maps use the camera projection specified by \"Projection mode\" above. When "
                 u"disabled, only the Enviro/Backplate slot uses it and others are not projected."),
    switchRow(Param::LEGACY_ENABLE, u"legacyEnable", false, MAIN, u"Legacy reflection model")
        .localName(u"Enable legacy modes"),
    // Scenes and scripts know it by this name.
    boolParam(Param::LEGACY_REFLECT, u"legacyReflect").animatable().localName(u"warpList"),
};
// clang-format on

RegisteredClassDesc<ShadowCatcherMtl> shadowCatcherMtlClass(SHADOW_CATCHER_MTL_CLASS_ID, MATERIAL_CLASS_ID,
                                                            u"TamrixShadowCatcherMtl");

ParamBlockDesc2 shadowCatcherMtlBlock({.name = u"ShadowCatcherPb",
                                       .localName = u"Shadow catcher mtl paramblock",
                                       .classDesc = &shadowCatcherMtlClass,
                                       .version = SHADOW_CATCHER_MTL_BLOCK_VERSION,
                                       .rollouts = {describeShadowCatcherMtlRollout()}},
                                      SHADOW_CATCHER_MTL_PARAMS);

} // namespace

} // namespace Tamrix
