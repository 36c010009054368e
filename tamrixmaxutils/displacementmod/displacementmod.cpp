#include "tamrixmaxshared/contract/displacementmod.h"

#include "tamrixmaxutils/displacementmod/rollout.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/modifiertemplate.h"

#include <cfloat>

namespace Tamrix {

namespace {

constexpr DWORD DISPLACEMENT_MOD_BLOCK_VERSION = 1983712;

class DisplacementMod final : public ModifierTemplate<PluginTraits<DisplacementMod, Modifier>> {
public:
    using ModifierTemplate::ModifierTemplate;

    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL; }
    ChannelMask ChannelsChanged() override { return MTL_CHANNEL; }
    Class_ID InputType() override { return triObjectClassID; }
};

using Param = DisplacementModParam;
constexpr MapID MAIN = DISPLACEMENT_MOD_ROLLOUT;

constexpr const MCHAR* WATER_LEVEL_TOOLTIP = u"Displacement cutoff threshold.\n\nAny microtriangles with displacement "
                                             u"texture value below this level are removed.";

// clang-format off
const ParamRow DISPLACEMENT_MOD_PARAMS[] = {
    texmapParam(Param::TEXMAP, u"texmap").subObject(0).localName(u"displacementMap").texmapButton(MAIN),
    floatParam(Param::WATER_LEVEL, u"waterLevel", 0.5f).animatable().spinner(MAIN).tooltip(WATER_LEVEL_TOOLTIP),
    worldParam(Param::LEVEL_MIN, u"levelMin", 0.f).animatable().localName(u"minLevel")
        .spinner(MAIN).caption(u"Min Level:")
        .tooltip(u"Displacement distance applied to areas with black (0.0) texture. Measured in world-space units."),
    worldParam(Param::LEVEL_MAX, u"levelMax", 1.f).animatable().localName(u"maxLevel")
        .spinner(MAIN).caption(u"Max Level:")
        .tooltip(u"Strength of the displacement effect. It is the world-space displacement distance applied to areas "
                 u"with white (1.0) texture."),
    boolParam(Param::USE_WATER_LEVEL, u"useWaterLevel").animatable()
        .checkBox(MAIN).caption(u"Water Level:").tooltip(WATER_LEVEL_TOOLTIP),
    intParam(Param::MAP_SOURCE, u"mapSource", DisplacementMapSource::CUSTOM).range(0, 1).animatable()
        .localName(u"displacementMapSource")
        .radioButtons(MAIN, {{0, u"Get from material", DisplacementMapSource::MATERIAL},
                             {0, u"Custom:", DisplacementMapSource::CUSTOM}}),
    boolParam(Param::OVERRIDE_SIZE, u"overrideSize").animatable().localName(u"Override subdivision size")
        .checkBox(MAIN).caption(u"Enable override")
        .tooltip(u"Enables overriding subdivision parameters for this node. \n\nIf disabled, global parameters from "
                 u"render settings will be used instead."),
    intParam(Param::SIZE_TYPE, u"sizeType", static_cast<int>(DisplacementSizeType::SCREEN)).range(0, 1).animatable()
        .localName(u"Subdivision type")
        .radioButtons(MAIN, {{0, u"Screen (px):", static_cast<int>(DisplacementSizeType::SCREEN)},
                             {0, u"World (units):", static_cast<int>(DisplacementSizeType::WORLD)}}),
    floatParam(Param::SCREEN_SIZE, u"screenSize", 3.f).range(0.01, 100).animatable().localName(u"Screen size")
        .spinner(MAIN)
        .tooltip(u"When selected, displacement tessellation will be performed adaptively in the screen space.\n\nThis "
                 u"is usually a lot more efficient. Size sets the number of pixels each tesselated triangle spans in "
                 u"the image. Lower values will improve displacement quality at the expense of memory usage and "
                 u"preprocessing time."),
    worldParam(Param::WORLD_SIZE, u"worldSize", 1.f).range(0.00001, FLT_MAX).animatable().localName(u"World size")
        .spinner(MAIN)
        .tooltip(u"When selected, displacement tessellation will be performed absolutely in the world space.\n\nThis "
                 u"method is usually inefficient except for special cases (to prevent popping artifacts in "
                 u"animations). Size sets the maximum length of each tesselated triangle in world units. Lower values "
                 u"will improve displacement quality, at the expense of memory usage and render preprocessing time. "
                 u"Beware of setting this value too low and using this method on large objects, as this may consume "
                 u"all the available memory and result in a crash."),
};
// clang-format on

RegisteredClassDesc<DisplacementMod> displacementModClass(DISPLACEMENT_MOD_CLASS_ID, OSM_CLASS_ID,
                                                          u"TamrixDisplacementMod");

ParamBlockDesc2 displacementModBlock({.name = u"DisplacementModPb",
                                      .localName = u"Displacement Mod PB",
                                      .classDesc = &displacementModClass,
                                      .version = DISPLACEMENT_MOD_BLOCK_VERSION,
                                      .rollouts = {describeDisplacementModRollout()}},
                                     DISPLACEMENT_MOD_PARAMS);

} // namespace

} // namespace Tamrix
