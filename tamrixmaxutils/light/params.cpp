#include "tamrixlib/math/scalar.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/light/light.h"
#include "tamrixmaxutils/light/rollouts.h"

namespace Tamrix {
namespace {

using Param = LightParam;

constexpr MapID MAIN = LightRollout::MAIN;
constexpr MapID FAKES = LightRollout::FAKES;
constexpr MapID IES = LightRollout::IES;

class LightAccessor final : public PBAccessor {
public:
    void Set(PB2Value& value, ReferenceMaker* const owner, const ParamID id, int, const TimeValue t) override {
        if (auto* const light = dynamic_cast<Light*>(owner)) {
            light->onParamSet(id, value, t);
        }
    }
} lightAccessor;

// Scripts and saved scenes rely on the names, misspelt or not, and on the order of the rows and of the units.
// clang-format off
const ParamRow LIGHT_PARAMS[] = {
    boolParam(Param::ON, u"on", true).animatable().checkBox(MAIN, 5214).caption(u"On"),
    intParam(Param::SHAPE, u"shape", LightShape::SPHERE).range(0, 3).animatable().accessor(&lightAccessor)
        .comboBox(MAIN, 5278, {{u"Sphere", LightShape::SPHERE}, {u"Rectangle", LightShape::RECTANGLE},
                               {u"Disk", LightShape::DISK}, {u"Cylinder", LightShape::CYLINDER}})
        .caption(u"Type:"),
    boolParam(Param::VISIBLE_DIRECTLY, u"visibleDirectly", true).animatable()
        .checkBox(FAKES, 5230).caption(u"Visible directly")
        .tooltip(u"Makes the light directly visible to the camera."),
    boolParam(Param::VISIBLE_REFL, u"visibleRefl", true).localName(u"visibleInReflections").animatable()
        .checkBox(FAKES, 5233).caption(u"Visible in reflections"),
    boolParam(Param::VISIBLE_REFR, u"visibleRefr", true).localName(u"visibleInRefractions").animatable()
        .checkBox(FAKES, 5236).caption(u"Visible in refractions"),
    boolParam(Param::OCCLUDE_OTHER_LIGHTS, u"occludeOtherLights", true).animatable()
        .checkBox(FAKES, 5207).caption(u"Occlude other lights")
        .tooltip(u"When enabled, this light blocks shadow rays from other lights in the scene. That is to say, its "
                 u"geometry casts shadows when other lights shine at it."),
    colorParam(Param::COLOR, u"color", {1.f, 1.f, 1.f}).localName(u"colorDirectInput").animatable()
        .colorSwatch(MAIN, 5257),
    floatParam(Param::INTENSITY, u"intensity", 50.f).range(0, 999999).animatable()
        .spinner(MAIN, 5263, 5265).caption(u"Intensity:"),
    intParam(Param::COLOR_MODE, u"colorMode", LightColorMode::DIRECT).range(0, 2).animatable()
        .radioButtons(MAIN, {{5284, u"Direct input:", LightColorMode::DIRECT},
                             {5282, u"Kelvin temp:", LightColorMode::KELVIN},
                             {5283, u"Texmap:", LightColorMode::TEXMAP}}),
    intParam(Param::INTENSITY_UNITS, u"intensityUnits", LightUnits::RADIANCE).range(0, 3).animatable()
        .accessor(&lightAccessor)
        .comboBox(MAIN, 5280, {{u"Default: W/(sr.m^2)", LightUnits::RADIANCE}, {u"Candela (cd)", LightUnits::CANDELA},
                               {u"Lumen (lm)", LightUnits::LUMEN}, {u"Lux (lx)", LightUnits::LUX}})
        .caption(u"Units:")
        .tooltip(u"Physical units for the light emission. The default option (W/(sr.m^2)) is in Tamrix equal to the "
                 u"\"image units\"."),
    floatParam(Param::BLACKBODY_TEMP, u"blackbodyTemp", 6500.f).localName(u"colorKevinTemp").range(1000, 99999)
        .animatable().accessor(&lightAccessor).spinner(MAIN, 5132, 5133),
    nodeParam(Param::EXCLUDE_LIST, u"excludeList").table(),
    boolParam(Param::EXCLUDE_INCLUDE_MODE, u"excludeIncludeMod").localName(u"excludeIncludeMode").animatable()
        .resetDefault(),
    boolParam(Param::TARGETED, u"targeted").animatable().accessor(&lightAccessor)
        .checkBox(MAIN, 5227).caption(u"Targeted"),
    floatParam(Param::TARGET_DISTANCE, u"targetDistance", 100.f).range(0, INFINITE_FLOAT).animatable(),
    worldParam(Param::HEIGHT, u"height", 10.f).range(0, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 5268, 5269).caption(u"Height:"),
    worldParam(Param::WIDTH, u"width", 10.f).localName(u"widthRadius").range(0, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 5270, 5271).caption(u"Width/radius:"),
    floatParam(Param::DIRECTIONALITY, u"directionality").range(0, 1).animatable().accessor(&lightAccessor)
        .spinner(MAIN, 5266, 5267).caption(u"Directionality:")
        .tooltip(u"How concentrated the light emission should be around the normal. Higher values create a spotlight "
                 u"effect."),
    intParam(Param::SEGMENTS, u"segments", 16).range(3, 128).animatable()
        .spinner(MAIN, 5272, 5273).caption(u"Segments:")
        .tooltip(u"How many segments the geometry of the light will have. NOTE: when possible, spheres are "
                 u"represented as ideal spheres during rendering, ignoring this value."),
    boolParam(Param::IES_ON, u"iesOn", true).animatable().accessor(&lightAccessor).checkBox(IES, 5194).caption(u"On"),
    fileParam(Param::IES_FILE, u"iesFile", MaxSDK::AssetManagement::kPhotometricAsset).animatable().resetDefault()
        .accessor(&lightAccessor),
    boolParam(Param::IES_SHARPNESS_FAKE, u"iesSharpnessFake", true).localName(u"iesKeepSharpPatterns").animatable()
        .checkBox(IES, 5404).caption(u"Keep sharp patterns")
        .tooltip(u"A fake that modifies the light emission to preserve sharp illumination patterns even with large "
                 u"area lights. These patterns would otherwise get more blurred with increasing light size."),
    floatParam(Param::GIZMO_DISPLAY_SIZE, u"gizmoDisplaySize", 1.f).localName(u"viewportGizmoSize").range(0, 99)
        .spinner(MAIN, 5191, 5192).caption(u"Gizmo size:")
        .tooltip(u"Size of the viewport lines/gonioweb indicating direction of light emission. Set to 0 to disable "
                 u"them."),
    texmapParam(Param::TEXMAP, u"texmap").localName(u"colorTexmap").subAnim().texmapButton(MAIN, 5748),
    boolParam(Param::SHADOWCATCHER_ILLUMINATOR, u"shadowcatcherIlluminator").animatable()
        .checkBox(FAKES, 5786).caption(u"Shadowcatcher illuminator")
        .tooltip(u"Used in combination with shadow catcher materials. If enabled, this light illuminates the shadow "
                 u"catcher instead of casting shadows on it. Enable for CG lights that are being added to the "
                 u"footage and are not present in the 2D backplate/footage."),
    boolParam(Param::TWOSIDED_EMISSION, u"twosidedEmission").localName(u"emitOnBothSides").animatable()
        .checkBox(MAIN, 5902).caption(u"Emit on both sides")
        .tooltip(u"When enabled, the light also emits on the back side. When disabled, it is black on the back side."),
    boolParam(Param::VIEWPORT_WIREFRAME, u"viewportWireframe").animatable().checkBox(MAIN, 5978).caption(u"Wireframe")
        .tooltip(u"When enabled, the light is drawn in the viewport in wireframe. Has no effect on the rendering."),
    boolParam(Param::NONDIRECTIONAL_FAKE, u"nondirectionalFake", true).animatable()
        .localName(u"Keep the light nondirectional for direct rays (fake)")
        .checkBox(FAKES, 6147).caption(u"Prevent black appearance")
        .tooltip(u"When on, the light will continue to emit light in a focused cone or via an IES profile as before, "
                 u"but it will appear as non-directional when viewed directly from a camera.\n\nThis fixes the black "
                 u"appearance of directional lights when viewed from an angle, which although physically correct, "
                 u"may be surprising and unwanted."),
};
// clang-format on

RegisteredClassDesc<Light> lightClass(TAMRIX_LIGHT_CLASS_ID, LIGHT_CLASS_ID, u"TamrixLight");

ParamBlockDesc2 lightBlock({.name = u"TamrixLightPb",
                            .localName = u"Light base paramblock",
                            .classDesc = &lightClass,
                            .version = LIGHT_BLOCK_VERSION,
                            .rollouts = describeLightRollouts()},
                           LIGHT_PARAMS);

} // namespace
} // namespace Tamrix
