#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/valueparams.h"
#include "tamrixmaxutils/lightmtl/lightmtl.h"
#include "tamrixmaxutils/lightmtl/rollout.h"

namespace Tamrix {

namespace {

using Param = LightMtlParam;

constexpr MapID MAIN = LIGHT_MTL_ROLLOUT;

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow LIGHT_MTL_PARAMS[] = {
    floatRow(Param::INTENSITY, u"intensity", 1.f, MAIN, u"Intensity:").range(0, 10000),
    boolParam(Param::TEXMAP_ON, u"texmapOn", true).animatable().checkBox(MAIN).caption(u" "),
    texmapParam(Param::TEXMAP, u"texmap").subObject(0).texmapButton(MAIN),
    colorParam(Param::COLOR, u"color", {1.f, 1.f, 1.f}).animatable().colorSwatch(MAIN),
    switchRow(Param::AFFECT_ALPHA, u"affectAlpha", true, MAIN, u"Visible to alpha channel")
        .localName(u"visibleToAlphaChannel")
        .tooltip(u"When enabled, then the light will be displayed as opaque (white) in the alpha channel."),
    switchRow(Param::OCCLUDE_OTHER, u"occludeOther", true, MAIN, u"Occlude other lights")
        .localName(u"occludeOtherLights")
        .tooltip(u"When enabled, this light blocks shadow rays from other lights in the scene. That is to say, its "
                 u"geometry casts shadows when other lights shine at it."),
    switchRow(Param::EMIT_LIGHT, u"emitLight", true, MAIN, u"Emit Light")
        .tooltip(u"When on, then this light is a proper emitter, casting illumination into the scene. It can be "
                 u"disabled to create a camera back-plate that does not alter the scene lighting."),
    switchRow(Param::VISIBLE_REFL, u"visibleRefl", true, MAIN, u"Visible in reflections")
        .localName(u"visibleInReflections"),
    switchRow(Param::VISIBLE_DIRECT, u"visibleDirect", true, MAIN, u"Visible directly").localName(u"visibleDirectly")
        .tooltip(u"Makes the light directly visible to the camera."),
    switchRow(Param::VISIBLE_REFRACT, u"visibleRefract", true, MAIN, u"Visible in refractions")
        .localName(u"visibleInRefractions"),
    texmapParam(Param::OPACITY_TEXMAP, u"opacityTexmap").subObject(1).texmapButton(MAIN),
    boolParam(Param::OPACITY_TEXMAP_ON, u"opacityTexmapOn", true).animatable().checkBox(MAIN).caption(u" "),
    floatRow(Param::DIRECTIONALITY, u"directionality", 0.f, MAIN, u"Directionality:").range(0, 1)
        .tooltip(u"How concentrated the light emission should be around the normal. Higher values create a spotlight "
                 u"effect."),
    nodeParam(Param::EXCLUDE_LIST, u"excludeList").table(),
    boolParam(Param::EXCLUDE_LIST_INCLUDE_MOD, u"excludeListIncludeMod").animatable().resetDefault()
        .localName(u"excludeListIncludeType"),
    switchRow(Param::VISIBLE_IN_MASKS, u"visibleInMasks", true, MAIN, u"Visible in masking elements")
        .localName(u"visibleInMaskingElements")
        .tooltip(u"When disabled, the material will not show in any masking render element (ID, mask, source color, "
                 u"...). It will still show in the beauty and TESSENTIAL render elements."),
    switchRow(Param::SHADOWCATCHER_ILLUMINATOR, u"shadowcatcherIlluminator", false, MAIN, u"Shadowcatcher illuminator")
        .tooltip(u"Used in combination with shadow catcher materials. If enabled, this light illuminates the shadow "
                 u"catcher instead of casting shadows on it. Enable for CG lights that are being added to the footage "
                 u"and are not present in the 2D backplate/footage."),
    switchRow(Param::TWOSIDED_EMISSION, u"twosidedEmission", false, MAIN, u"Emit on both sides")
        .localName(u"emitOnBothSides")
        .tooltip(u"When enabled, the light also emits on the back side. When disabled, it is black on the back side."),
    switchRow(Param::LEGACY_MODE, u"legacyMode", false, MAIN, u"Legacy mode")
        .tooltip(u"Preserves the look of materials saved in previous versions of Tamrix, even if the shading model "
                 u"changed between versions. This checkbox is enabled automatically for materials saved with a "
                 u"previous version to preserve their look.\n\nUncheck it to make your old materials use the latest "
                 u"shading model (which could possibly change their look)."),
    switchRow(Param::DISPLAY_WIRE, u"displayWire", false, MAIN, u"Show wireframe in viewport")
        .localName(u"Display wireframe in viewport"),
    obsoleteParam(Param::OBSOLETE_170, TYPE_BOOL),
    intRow(Param::GBUFFER_OVERRIDE, u"gBufferOverride", -1, MAIN, u"G-Buffer ID override (-1 = off):")
        .range(-1, 9999).localName(u"gBufferIdOverride")
        .tooltip(u"If set to anything other than -1, this value overrides the 3ds Max gbuffer property. This allows "
                 u"you to set values outside of the 0-15 range permitted in the 3ds Max property."),
    switchRow(Param::NONDIRECTIONAL_FAKE, u"nondirectionalFake", true, MAIN, u"Prevent black appearance")
        .localName(u"Keep the light nondirectional for direct rays (fake)")
        .tooltip(u"When on, the light will continue to emit light in a focused cone or via an IES profile as before, "
                 u"but it will appear as non-directional when viewed directly from a camera.\n\nThis fixes the black "
                 u"appearance of directional lights when viewed from an angle, which although physically correct, may "
                 u"be surprising and unwanted."),
};
// clang-format on

RegisteredClassDesc<LightMtl> lightMtlClass(LIGHT_MTL_CLASS_ID, MATERIAL_CLASS_ID, u"TamrixLightMtl");

ParamBlockDesc2 lightMtlBlock({.name = u"LightMtlPb",
                               .localName = u"LightMtl paramblock",
                               .classDesc = &lightMtlClass,
                               .version = LIGHT_MTL_BLOCK_VERSION,
                               .rollouts = {describeLightMtlRollout()}},
                              LIGHT_MTL_PARAMS);

} // namespace

} // namespace Tamrix
