#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/sun/oldversions.h"
#include "tamrixmaxutils/sun/rollout.h"
#include "tamrixmaxutils/sun/sunobject.h"

#include <host/naturallight.h>

namespace Tamrix {

namespace {

using Param = SunParam;
constexpr MapID MAIN = SUN_ROLLOUT;

class SunAccessor final : public PBAccessor {
    void Set(PB2Value& value, ReferenceMaker* const owner, const ParamID id, int /*tabIndex*/, TimeValue) override {
        SunObject& sun = dynamic_cast<SunObject&>(*owner);
        if (id == Param::BLACKBODY_TEMPERATURE) {
            sun.GetParamBlock(0)->GetDesc()->InvalidateUI();
        } else if (id == Param::TARGETED && !sun.belongsToDaylightSystem()) {
            sun.updateTargetNode(Param::TARGET_DISTANCE, value.i);
        }
    }
};

SunAccessor sunAccessor;

// clang-format off
const ParamRow SUN_PARAMS[] = {
    boolParam(Param::ON, u"on", true).animatable().checkBox(MAIN).caption(u"On"),
    boolParam(Param::VISIBLE_DIRECTLY, u"visibleDirectly", true).animatable()
        .checkBox(MAIN).caption(u"Visible directly")
        .tooltip(u"Makes the light directly visible to the camera."),
    boolParam(Param::VISIBLE_REFL, u"visibleRefl", true).animatable().localName(u"visibleInReflections")
        .checkBox(MAIN).caption(u"Visible in reflections"),
    boolParam(Param::VISIBLE_REFR, u"visibleRefr", true).animatable().localName(u"visibleInRefractions")
        .checkBox(MAIN).caption(u"Visible in refractions"),
    floatParam(Param::INTENSITY, u"intensity", 1.f).range(0, 9999).animatable()
        .spinner(MAIN).caption(u"Intensity:")
        .tooltip(u"Relative intensity of the sun object. A value of 1 creates physically correct sun illumination."),
    intParam(Param::COLOR_MODE, u"colorMode", SunColorSource::REALISTIC).range(0, 2).animatable()
        .radioButtons(MAIN, {{0, u"Direct input", SunColorSource::DIRECT},
                             {0, u"Kelvin temp", SunColorSource::KELVIN},
                             {0, u"Realistic", SunColorSource::REALISTIC}}),
    colorParam(Param::COLOR_DIRECT, u"colorDirect", {1.f, 0.95f, 0.9f}).animatable().localName(u"colorDirectInput")
        .colorSwatch(MAIN),
    floatParam(Param::BLACKBODY_TEMPERATURE, u"blackbodyTemperature", 6500.f).range(1000, 99999).animatable()
        .accessor(&sunAccessor).localName(u"colorKelvinTemp").spinner(MAIN),
    floatParam(Param::SIZE_MULTIPLIER, u"sizeMultiplier", 1.f).range(0.1, 64).animatable().localName(u"size")
        .spinner(MAIN).caption(u"Size:")
        .tooltip(u"Size of the emissive disk, relative to the real world Sun. The physically plausible Sun or Moon "
                 u"objects have value 1."),
    obsoleteParam(Param::OLD_DISTANCE, TYPE_FLOAT),
    obsoleteParam(Param::OLD_USE_ANGLES, TYPE_BOOL),
    obsoleteParam(Param::OLD_UNUSED_SWITCH, TYPE_BOOL),
    boolParam(Param::TEXTURED, u"textured").animatable().checkBox(MAIN).caption(u"Textured")
        .tooltip(u"When disabled, the sun disk has uniform color on its entire surface. When enabled, there are subtle "
                 u"color differences towards its borders/horizon. Enabling this option can slow down rendering and "
                 u"produces no visible difference except when the sun is viewed directly in detail, so there is "
                 u"usually no need to enable it."),
    nodeParam(Param::EXCLUDE_LIST, u"excludeList").table(),
    boolParam(Param::EXCLUDE_LIST_INCLUDE_MOD, u"excludeListIncludeMod").animatable().resetDefault()
        .localName(u"excludeListIncludeMode"),
    obsoleteParam(Param::OLD_AZIMUTH, TYPE_ANGLE).animatable(),
    obsoleteParam(Param::OLD_ZENITH_ANGLE, TYPE_ANGLE).animatable(),
    boolParam(Param::TARGETED, u"targeted").animatable().resetDefault().accessor(&sunAccessor)
        .checkBox(MAIN).caption(u"Targeted"),
    floatParam(Param::TARGET_DISTANCE, u"targetDistance").animatable(),
    boolParam(Param::LIGHTMIX_BAKE_ON, u"lightmixBakeOn").animatable().resetDefault()
        .localName(u"Enable LightMix baked color").checkBox(MAIN).caption(u"Lightmix baked color:")
        .tooltip(u"Enables/disables the color tinting of the sun made by baking the LightMix to the scene."),
    colorParam(Param::LIGHTMIX_BAKE_COLOR, u"lightmixBakeColor", {1.f, 1.f, 1.f}).animatable().resetDefault()
        .localName(u"LightMix baked color").colorSwatch(MAIN),
};
// clang-format on

RegisteredClassDesc<SunObject> sunClass(SUN_CLASS_ID, LIGHT_CLASS_ID, u"TamrixSun");

ParamBlockDesc2 sunBlock({.name = u"TamrixSunPb",
                          .localName = u"Sun paramblock",
                          .classDesc = &sunClass,
                          .version = SUN_VERSION,
                          .rollouts = {describeSunRollout()}},
                         SUN_PARAMS);

/// Offers the class to the host's daylight system.
class SunInterface final : public INaturalLightClass {
public:
    SunInterface()
        : INaturalLightClass(NATURAL_LIGHT_CLASS_INTERFACE_ID, u"NaturalLightClass", u"TamrixSun", &sunClass, 0,
                             {{IS_SUN, u"isSun", u"IsSun", TYPE_BOOL}, {IS_SKY, u"isSky", u"IsSky", TYPE_BOOL}}) {}

    BOOL IsSun() const override { return TRUE; }
    BOOL IsSky() const override { return FALSE; }

    FPStatus _dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams*) override {
        if (id != IS_SUN && id != IS_SKY) {
            return FPS_NO_SUCH_FUNCTION;
        }
        result.Load(TYPE_BOOL, id == IS_SUN ? IsSun() : IsSky());
        return FPS_OK;
    }
};

SunInterface sunInterface;

} // namespace

} // namespace Tamrix
