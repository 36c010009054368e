#include "tamrixlib/math/scalar.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/refreshuiaccessor.h"
#include "tamrixmaxutils/framework/valueparams.h"
#include "tamrixmaxutils/mtl/mtl.h"
#include "tamrixmaxutils/mtl/oldversions.h"
#include "tamrixmaxutils/mtl/rollouts.h"
#include "tamrixmaxutils/mtlcommon/tooltips.h"

namespace Tamrix {

namespace {

namespace Tip = MtlTooltip;
using Param = MtlParam;
using Slot = MtlSlot;

constexpr MapID BASIC = BASIC_ROLLOUT;
constexpr MapID VOLUME = MTL_VOLUME_ROLLOUT;
constexpr MapID ADVANCED = MTL_ADVANCED_ROLLOUT;

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow MTL_PARAMS[] = {
    colorRow(Param::COLOR_DIFFUSE, u"colorDiffuse", {0.5f, 0.5f, 0.5f}, BASIC, u"Color:"),
    colorRow(Param::COLOR_REFLECT, u"colorReflect", {1.f, 1.f, 1.f}, BASIC, u"Color:").localName(u"colorReflection"),
    colorRow(Param::COLOR_REFRACT, u"colorRefract", {1.f, 1.f, 1.f}, BASIC, u"Color:").localName(u"colorRefraction"),
    colorRow(Param::COLOR_OPACITY, u"colorOpacity", {1.f, 1.f, 1.f}, BASIC, u"Color:"),
    colorRow(Param::COLOR_TRANSLUCENCY, u"colorTranslucency", {1.f, 1.f, 1.f}, BASIC, u"Color:"),
    colorRow(Param::COLOR_SELF_ILLUM, u"colorSelfIllum", {1.f, 1.f, 1.f}, ADVANCED, u"Color:")
        .localName(u"colorSelfIllumination"),
    floatRow(Param::LEVEL_DIFFUSE, u"levelDiffuse", 1.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
    floatRow(Param::LEVEL_REFLECT, u"levelReflect", 0.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
    floatRow(Param::LEVEL_REFRACT, u"levelRefract", 0.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
    floatRow(Param::LEVEL_OPACITY, u"levelOpacity", 1.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
    floatRow(Param::LEVEL_TRANSLUCENCY, u"levelTranslucency", 0.f, BASIC, u"Fraction:").range(0, 1).tooltip(Tip::LEVEL),
    floatRow(Param::LEVEL_SELF_ILLUM, u"levelSelfIllum", 0.f, ADVANCED, u"Multiplier:").range(0, INFINITE_FLOAT)
        .localName(u"multiplierSelfIllumination").tooltip(Tip::LEVEL),
    slotMapParam(Slot::DIFFUSE, u"texmapDiffuse"),
    slotMapParam(Slot::REFLECT, u"texmapReflect"),
    slotMapParam(Slot::REFLECT_GLOSSINESS, u"texmapReflectGlossiness"),
    slotMapParam(Slot::REFRACT, u"texmapRefract"),
    slotMapParam(Slot::REFRACT_GLOSSINESS, u"texmapRefractGlossiness"),
    slotMapParam(Slot::OPACITY, u"texmapOpacity"),
    slotMapParam(Slot::BUMP, u"texmapBump"),
    slotMapParam(Slot::TRANSLUCENCY, u"texmapTranslucency"),
    obsoleteParam(149, TYPE_TEXMAP),
    slotMapParam(Slot::ANISOTROPY, u"texmapReflectAnisotropy"),
    slotMapParam(Slot::ANISOTROPY_ROTATION, u"texmapReflectAnisotropyRotation"),
    slotMapParam(Slot::IOR, u"texmapIor"),
    slotMapParam(Slot::FRESNEL_IOR, u"texmapFresnelIor"),
    slotMapParam(Slot::DISPLACEMENT, u"texmapDisplace").localName(u"texmapDisplacement"),
    obsoleteParam(155, TYPE_TEXMAP),
    slotMapParam(Slot::REFLECT_BG_OVERRIDE, u"texmapReflectBgOverride"),
    slotMapParam(Slot::REFRACT_BG_OVERRIDE, u"texmapRefractBgOverride"),
    slotMapParam(Slot::SELF_ILLUM, u"texmapSelfIllum").localName(u"texmapSelfIllumination"),
    slotSwitchParam(Slot::DIFFUSE, u"texmapOnDiffuse", u"Diffuse"),
    slotSwitchParam(Slot::REFLECT, u"texmapOnReflect", u"Reflection"),
    slotSwitchParam(Slot::REFRACT, u"texmapOnRefract", u"Refraction"),
    slotSwitchParam(Slot::REFLECT_GLOSSINESS, u"texmapOnReflectGlossiness", u"Refl. glossiness"),
    slotSwitchParam(Slot::REFRACT_GLOSSINESS, u"texmapOnRefractGlossiness", u"Refr. glossiness"),
    slotSwitchParam(Slot::OPACITY, u"texmapOnOpacity", u"Opacity"),
    slotSwitchParam(Slot::BUMP, u"texmapOnBump", u"Bump"),
    slotSwitchParam(Slot::TRANSLUCENCY, u"texmapOnTranslucency", u"Translucency"),
    slotSwitchParam(Slot::ANISOTROPY, u"texmapOnAnisotropy", u"Anisotropy").localName(u"texmapOnReflectAnisotropy"),
    slotSwitchParam(Slot::ANISOTROPY_ROTATION, u"texmapOnAnisotropyRotation", u"Aniso rotation")
        .localName(u"texmapOnReflectAnisotropyRotation"),
    slotSwitchParam(Slot::IOR, u"texmapOnIor", u"IOR"),
    slotSwitchParam(Slot::FRESNEL_IOR, u"texmapOnFresnelIor", u"Fresnel IOR"),
    slotSwitchParam(Slot::DISPLACEMENT, u"texmapOnDisplacement", u"Displacement"),
    slotSwitchParam(Slot::REFLECT_BG_OVERRIDE, u"texmapOnReflectBgOverride", u"Reflect BG override"),
    slotSwitchParam(Slot::REFRACT_BG_OVERRIDE, u"texmapOnRefractBgOverride", u"Refract BG override"),
    slotSwitchParam(Slot::SELF_ILLUM, u"texmapOnSelfIllum", u"Self-Illumination")
        .localName(u"texmapOnSelfIllumination"),
    slotAmountParam(Slot::DIFFUSE, u"mapamountDiffuse").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::REFLECT, u"mapamountReflect").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::REFRACT, u"mapamountRefract").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::REFLECT_GLOSSINESS, u"mapamountReflectGlossiness").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::REFRACT_GLOSSINESS, u"mapamountRefractGlossiness").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::OPACITY, u"mapamountOpacity").tooltip(Tip::MAP_AMOUNT),
    bumpAmountParam(Slot::BUMP, u"mapamountBump"),
    slotAmountParam(Slot::TRANSLUCENCY, u"mapamountTranslucency").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::ANISOTROPY, u"mapamountAnisotropy").localName(u"mapamountReflectAnisotropy")
        .tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::ANISOTROPY_ROTATION, u"mapamountAnisotropyRotation").spinScale(5.f)
        .localName(u"mapamountReflectAnisotropyRotation").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::IOR, u"mapamountIor").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::FRESNEL_IOR, u"mapamountFresnelIor").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::SELF_ILLUM, u"mapamountSelfIllum").localName(u"mapamountSelfIllumination")
        .tooltip(Tip::MAP_AMOUNT),
    floatRow(Param::REFLECT_GLOSSINESS, u"reflectGlossiness", 1.f, BASIC, u"Glossiness:").range(0, 1),
    floatRow(Param::REFRACT_GLOSSINESS, u"refractGlossiness", 1.f, BASIC, u"Glossiness:").range(0, 1)
        .tooltip(Tip::REFRACT_GLOSSINESS),
    floatRow(Param::FRESNEL_IOR, u"fresnelIor", 1.52f, BASIC, u"Fresnel IOR:").range(1, 999).tooltip(Tip::FRESNEL_IOR),
    floatRow(Param::IOR, u"ior", 1.52f, BASIC, u"IOR:").range(1, 10).tooltip(Tip::IOR),
    worldRow(Param::ABSORPTION_DISTANCE, u"absorptionDistance", 0.f, VOLUME, u"Distance:").range(0, INFINITE_FLOAT)
        .localName(u"absorptionDistnace").tooltip(Tip::ABSORPTION),
    colorRow(Param::ABSORPTION_COLOR, u"absorptionColor", {0.5f, 0.5f, 0.5f}, VOLUME, u"Absorption color:")
        .tooltip(Tip::ABSORPTION),
    obsoleteParam(209, TYPE_BOOL),
    intParam(Param::BSDF, u"bsdf", MtlBsdf::GGX).animatable()
        .comboBox(ADVANCED, {{u"Phong", MtlBsdf::PHONG}, {u"Ward", MtlBsdf::WARD},
                             {u"Ashikhmin-Shirley", MtlBsdf::ASHIKHMIN_SHIRLEY}, {u"GGX", MtlBsdf::GGX}})
        .caption(u"BSDF:").range(0, 3),
    floatRow(Param::ANISOTROPY, u"anisotropy", 0.f, BASIC, u"Amount:").range(-1, 1).localName(u"reflectAnisotropy")
        .tooltip(Tip::ANISOTROPY),
    floatRow(Param::ANISOTROPY_ROTATION, u"anisotropyRotation", 0.f, BASIC, u"Rotation:").range(0, 360)
        .localName(u"reflectAnisotropyRotation").tooltip(Tip::ANISOTROPY_ROTATION),
    obsoleteParam(Param::OLD_ROUND_EDGES_RADIUS, TYPE_WORLD),
    obsoleteParam(Param::OLD_ROUND_EDGES_SAMPLES, TYPE_INT),
    intParam(Param::ALPHA_MODE, u"alphaMode", MtlAlphaMode::DEFAULT).animatable()
        .comboBox(ADVANCED, {{u"Default", MtlAlphaMode::DEFAULT}, {u"Always black", MtlAlphaMode::ALWAYS_BLACK},
                             {u"Always white", MtlAlphaMode::ALWAYS_WHITE}})
        .caption(u"Alpha mode:").range(0, 2).localName(u"alphaChannel").tooltip(Tip::ALPHA_MODE),
    obsoleteParam(203, TYPE_BOOL),
    intParam(Param::G_BUFFER_OVERRIDE, u"gBufferOverride", NO_G_BUFFER_OVERRIDE).animatable()
        .spinner(ADVANCED).caption(u"G-Buffer ID override (-1 = disabled):").range(-1, 9999)
        .localName(u"gBufferIdOverride").tooltip(Tip::G_BUFFER_OVERRIDE),
    worldRow(Param::DISPLACEMENT_MINIMUM, u"displacementMinimum", 0.f, BASIC, u"Min level:")
        .localName(u"displacementMinLevel").tooltip(Tip::DISPLACEMENT_MINIMUM),
    floatRow(Param::DISPLACEMENT_WATER_LEVEL, u"displacementWaterLevel", 0.5f, BASIC, u"")
        .range(-INFINITE_FLOAT, INFINITE_FLOAT).tooltip(Tip::WATER_LEVEL),
    worldRow(Param::DISPLACEMENT_MAXIMUM, u"displacementMaximum", 1.f, BASIC, u"Max level:")
        .localName(u"displacementMaxLevel").tooltip(Tip::DISPLACEMENT_MAXIMUM),
    switchRow(Param::THIN, u"thin", false, BASIC, u"Thin (no refraction)").localName(u"thinNoRefraction")
        .tooltip(Tip::THIN),
    switchRow(Param::CAUSTICS, u"caustics", false, BASIC, u"Caustics (slow)").tooltip(Tip::CAUSTICS),
    obsoleteParam(Param::OLD_INVISIBLE_IN_MASKS, TYPE_BOOL),
    obsoleteParam(213, TYPE_BOOL),
    slotMapParam(Slot::TRANSLUCENCY_FRACTION, u"texmapTranslucencyFraction"),
    slotSwitchParam(Slot::TRANSLUCENCY_FRACTION, u"texmapOnTranslucencyFraction", u"Transl. fraction"),
    slotAmountParam(Slot::TRANSLUCENCY_FRACTION, u"mapamountTranslucencyFraction").tooltip(Tip::MAP_AMOUNT),
    obsoleteParam(214, TYPE_BOOL),
    colorRow(Param::SCATTER_COLOR, u"scatterColor", {0.f, 0.f, 0.f}, VOLUME, u"Scattering color:")
        .localName(u"scatteringColor").tooltip(Tip::SCATTER_COLOR),
    floatRow(Param::SCATTER_DIRECTIONALITY, u"scatterDirectionality", 0.f, VOLUME, u"Directionality:")
        .range(-0.99, 0.99).localName(u"scatteringDirectionality").tooltip(Tip::SCATTER_DIRECTIONALITY),
    slotAmountParam(Slot::ABSORPTION, u"mapamountAbsorption").tooltip(Tip::MAP_AMOUNT),
    slotSwitchParam(Slot::ABSORPTION, u"texmapOnAbsorption", u"Vol. absorption"),
    slotMapParam(Slot::ABSORPTION, u"texmapAbsorption"),
    slotAmountParam(Slot::SCATTER_COLOR, u"mapamountScatterColor").localName(u"mapamountScatteringColor")
        .tooltip(Tip::MAP_AMOUNT),
    slotSwitchParam(Slot::SCATTER_COLOR, u"texmapOnScatterColor", u"Vol. scattering")
        .localName(u"texmapOnScatteringAlbedo"),
    slotMapParam(Slot::SCATTER_COLOR, u"texmapScatterColor").localName(u"texmapScatteringAlbedo"),
    obsoleteParam(313, TYPE_FLOAT),
    obsoleteParam(Param::OLD_ROUND_EDGES_RADIUS_MAP_ON, TYPE_BOOL),
    obsoleteParam(Param::OLD_ROUND_EDGES_RADIUS_MAP, TYPE_TEXMAP),
    switchRow(Param::VISIBLE_IN_MASKS, u"visibleInMasks", true, ADVANCED, u"Visible in masks")
        .tooltip(Tip::VISIBLE_IN_MASKS),
    switchRow(Param::SINGLE_BOUNCE_ONLY, u"singleBounceOnly", false, VOLUME, u"Single bounce only")
        .localName(u"volumetricSingleBounceOnly").tooltip(Tip::SINGLE_BOUNCE),
    switchRow(Param::DISPLACEMENT_WATER_LEVEL_ON, u"displacementWaterLevelOn", false, BASIC, u"Water lvl.:"),
    boolParam(Param::LEGACY_BRDF_NORMALIZATION, u"legacyBrdfNormalization").animatable().invisible(),
    switchRow(Param::LEGACY_MODE, u"legacyMode", false, ADVANCED, u"Legacy mode").tooltip(Tip::LEGACY_MODE),
    boolParam(Param::LEGACY_COLORED_OPACITY, u"legacyColoredOpacity").animatable().invisible(),
    intParam(Param::ANISOTROPY_ORIENTATION_MODE, u"anisotropyOrientationMode", MtlAnisotropyOrientation::LOCAL_AXIS)
        .animatable()
        .radioButtons(ADVANCED, {{0, u"Local axis", MtlAnisotropyOrientation::LOCAL_AXIS},
                                 {0, u"UVW:", MtlAnisotropyOrientation::UVW}})
        .range(0, 1).tooltip(Tip::ANISOTROPY_ORIENTATION),
    intParam(Param::ANISOTROPY_ORIENTATION_UVW_CHANNEL, u"anisotropyOrientationUvwChannel", 1).animatable()
        .spinner(ADVANCED).range(0, 99),
    switchRow(Param::PBR_MODE, u"pbrMode", true, ADVANCED, u"PBR mode").tooltip(Tip::PBR_MODE),
    switchRow(Param::OPACITY_CUTOUT, u"opacityCutout", false, BASIC, u"Clip").localName(u"Opacity cutout mode")
        .tooltip(Tip::OPACITY_CUTOUT),
    switchRow(Param::REFRACT_DISPERSION_ENABLE, u"refractDispersionEnable", false, BASIC, u"Enabled")
        .localName(u"enableDispersion"),
    floatRow(Param::REFRACT_DISPERSION, u"refractDispersion", 40.f, BASIC, u"Abbe number:").range(10, 100)
        .localName(u"dispersion").tooltip(Tip::DISPERSION),
    obsoleteParam(409, TYPE_RGBA),
    floatRow(Param::LEVEL_SSS, u"levelSss", 0.f, VOLUME, u"Amount:").range(0, 1).tooltip(Tip::SSS_AMOUNT),
    colorRow(Param::SSS_SCATTER_COLOR, u"sssScatterColor", {1.f, 0.35f, 0.2f}, VOLUME, u"Scatter color:")
        .tooltip(Tip::SSS_SCATTER_COLOR),
    worldRow(Param::SSS_RADIUS, u"sssRadius", 1.f, VOLUME, u"Radius:").range(0, INFINITE_FLOAT)
        .tooltip(Tip::SSS_RADIUS),
    obsoleteParam(416, TYPE_BOOL),
    slotSwitchParam(Slot::SSS_AMOUNT, u"texmapOnSssAmount", u"SSS amount"),
    slotSwitchParam(Slot::SSS_RADIUS, u"texmapOnSssRadius", u"SSS radius"),
    obsoleteParam(413, TYPE_TEXMAP),
    slotMapParam(Slot::SSS_AMOUNT, u"texmapSssAmount"),
    slotMapParam(Slot::SSS_RADIUS, u"texmapSssRadius"),
    obsoleteParam(419, TYPE_FLOAT),
    slotAmountParam(Slot::SSS_AMOUNT, u"mapamountSssAmount"),
    slotAmountParam(Slot::SSS_RADIUS, u"mapamountSssRadius"),
    slotSwitchParam(Slot::SSS_SCATTER_COLOR, u"texmapOnSssScatterColor", u"SSS scatt. color"),
    slotMapParam(Slot::SSS_SCATTER_COLOR, u"texmapSssScatterColor"),
    slotAmountParam(Slot::SSS_SCATTER_COLOR, u"mapamountSssScatterColor"),
    stringParam(Param::MATERIAL_LIBRARY_ID, u"materialLibraryId").readOnly(),
    intParam(Param::MEDIA_MODE, u"mediaMode", MtlMediaMode::VOLUMETRIC).animatable()
        .comboBox(VOLUME, {{u"Volumetric scattering", MtlMediaMode::VOLUMETRIC}, {u"SSS", MtlMediaMode::SUBSURFACE}})
        .caption(u"Mode:").accessor(RefreshUiAccessor::getInstance()).range(0, 1).localName(u"Media scattering mode")
        .tooltip(Tip::MEDIA_MODE),
};
// clang-format on

RegisteredClassDesc<Mtl> mtlClass(MTL_CLASS_ID, MATERIAL_CLASS_ID, u"TamrixMtl");

ParamBlockDesc2 mtlBlock({.name = u"TamrixMtlPb",
                          .localName = u"Mtl paramblock",
                          .classDesc = &mtlClass,
                          .version = MTL_BLOCK_VERSION,
                          .rollouts = describeMtlRollouts()},
                         MTL_PARAMS);

} // namespace

} // namespace Tamrix
