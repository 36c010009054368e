#include "tamrixlib/math/scalar.h"
#include "tamrixmaxshared/contract/mtl.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/valueparams.h"
#include "tamrixmaxutils/mtlcommon/tooltips.h"
#include "tamrixmaxutils/skinmtl/skinmtl.h"

namespace Tamrix {

namespace {

namespace Tip = MtlTooltip;
using Param = SkinMtlParam;
using Slot = SkinMtlSlot;

constexpr MapID BASIC = BASIC_ROLLOUT;
constexpr MapID ADVANCED = SKIN_ADVANCED_ROLLOUT;

const MCHAR* const SKIN_COLOR_TIP = u"Specifies the color of the skin on lit parts of a surface.";
const MCHAR* const SSS_AMOUNT_TIP =
    u"Controls how much the skin will be defined by subsurface scattering as opposed to the diffuse component. A "
    u"value of 0 results in no subsurface scattering, while a value of 1 results in full subsurface scattering and no "
    u"diffuse component.";
const MCHAR* const SSS_RADIUS_SCALE_TIP =
    u"Controls the size of the subsurface scattering of all layers. Works as a multiplier of each layer radius.";
const MCHAR* const SSS_WEIGHT_TIP =
    u"Defines how much this subsurface layer affects the material. A value of 1 means that the color scattering "
    u"defined by this layer will be fully applied, while a value of 0 means the layer is not used at all.";
const MCHAR* const SSS_MODE_TIP =
    u"Switches between different SSS models. 'Diffusion' is simpler, faster model, while 'Directional' is more "
    u"complex, slower, and more realistic model recommended for human skin.";

/// A map slot of the block: the names of its map, its switch and its amount, and its line in the list of maps.
struct SlotNames {
    MapSlot slot;
    const MCHAR* map;
    const MCHAR* on;
    const MCHAR* amount;
    const MCHAR* listCaption;
};

// clang-format off
constexpr SlotNames SLOT_NAMES[] = {
    {Slot::SKIN_COLOR, u"texmapSkinColor", u"texmapOnSkinColor", u"mapamountSkinColor", u"Skin color"},
    {Slot::SSS_AMOUNT, u"texmapSssAmount", u"texmapOnSssAmount", u"mapamountSssAmount", u"SSS Amount"},
    {Slot::SSS1_COLOR, u"texmapSss1Color", u"texmapOnSss1Color", u"mapamountSss1Color", u"SSS1 Color"},
    {Slot::SSS1_RADIUS, u"texmapSss1Radius", u"texmapOnSss1Radius", u"mapamountSss1Radius", u"SSS1 Radius"},
    {Slot::SSS1_WEIGHT, u"texmapSss1Weight", u"texmapOnSss1Weight", u"mapamountSss1Weight", u"SSS1 Weight"},
    {Slot::SSS2_COLOR, u"texmapSss2Color", u"texmapOnSss2Color", u"mapamountSss2Color", u"SSS2 Color"},
    {Slot::SSS2_RADIUS, u"texmapSss2Radius", u"texmapOnSss2Radius", u"mapamountSss2Radius", u"SSS2 Radius"},
    {Slot::SSS2_WEIGHT, u"texmapSss2Weight", u"texmapOnSss2Weight", u"mapamountSss2Weight", u"SSS2 Weight"},
    {Slot::SSS3_COLOR, u"texmapSss3Color", u"texmapOnSss3Color", u"mapamountSss3Color", u"SSS3 Color"},
    {Slot::SSS3_RADIUS, u"texmapSss3Radius", u"texmapOnSss3Radius", u"mapamountSss3Radius", u"SSS3 Radius"},
    {Slot::SSS3_WEIGHT, u"texmapSss3Weight", u"texmapOnSss3Weight", u"mapamountSss3Weight", u"SSS3 Weight"},
    {Slot::REFLECTION1_COLOR, u"texmapReflection1Color", u"texmapOnReflection1Color", u"mapamountReflection1Color", u"Refl.1 color"},
    {Slot::REFLECTION1_GLOSSINESS, u"texmapReflection1Glossiness", u"texmapOnReflection1Glossiness", u"mapamountReflection1Glossiness", u"Refl.1 gloss."},
    {Slot::REFLECTION1_IOR, u"texmapReflection1Ior", u"texmapOnReflection1Ior", u"mapamountReflection1Ior", u"Refl.1 IOR"},
    {Slot::REFLECTION2_COLOR, u"texmapReflection2Color", u"texmapOnReflection2Color", u"mapamountReflection2Color", u"Refl.2 color"},
    {Slot::REFLECTION2_GLOSSINESS, u"texmapReflection2Glossiness", u"texmapOnReflection2Glossiness", u"mapamountReflection2Glossiness", u"Refl.2 gloss."},
    {Slot::REFLECTION2_IOR, u"texmapReflection2Ior", u"texmapOnReflection2Ior", u"mapamountReflection2Ior", u"Refl.2 IOR"},
    {Slot::OPACITY_COLOR, u"texmapOpacityColor", u"texmapOnOpacityColor", u"mapamountOpacityColor", u"Opacity color"},
    {Slot::BUMP, u"texmapBump", u"texmapOnBump", u"mapamountBump", u"Bump"},
};
// clang-format on

// clang-format off
std::vector<ParamRow> describeValues() {
    return {
        colorRow(Param::SKIN_COLOR, u"skinColor", {0.560784f, 0.27451f, 0.160784f}, BASIC, u"Color:")
            .tooltip(SKIN_COLOR_TIP),
        floatRow(Param::SKIN_LEVEL, u"skinLevel", 1.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
        floatRow(Param::SSS_AMOUNT, u"sssAmount", 1.f, BASIC, u"Amount:").range(0, 1).tooltip(SSS_AMOUNT_TIP),
        floatRow(Param::SSS_RADIUS_SCALE, u"sssRadiusScale", 1.f, BASIC, u"Radius scale:").range(0, INFINITE_FLOAT)
            .tooltip(SSS_RADIUS_SCALE_TIP),
        colorRow(Param::SSS1_COLOR, u"sss1Color", {0.521569f, 0.635294f, 0.666667f}, BASIC, u"Scatter color:")
            .tooltip(Tip::SSS_SCATTER_COLOR),
        worldRow(Param::SSS1_RADIUS, u"sss1Radius", 0.75f, BASIC, u"Radius:").range(0, INFINITE_FLOAT)
            .tooltip(Tip::SSS_RADIUS),
        floatRow(Param::SSS1_WEIGHT, u"sss1Weight", 1.f, BASIC, u"Weight:").range(0, 1).tooltip(SSS_WEIGHT_TIP),
        colorRow(Param::SSS2_COLOR, u"sss2Color", {0.439216f, 0.156863f, 0.0784314f}, BASIC, u"Scatter color:")
            .tooltip(Tip::SSS_SCATTER_COLOR),
        worldRow(Param::SSS2_RADIUS, u"sss2Radius", 1.5f, BASIC, u"Radius:").range(0, INFINITE_FLOAT)
            .tooltip(Tip::SSS_RADIUS),
        floatRow(Param::SSS2_WEIGHT, u"sss2Weight", 1.f, BASIC, u"Weight:").range(0, 1).tooltip(SSS_WEIGHT_TIP),
        colorRow(Param::SSS3_COLOR, u"sss3Color", {0.439216f, 0.0784314f, 0.0196078f}, BASIC, u"Scatter color:")
            .tooltip(Tip::SSS_SCATTER_COLOR),
        worldRow(Param::SSS3_RADIUS, u"sss3Radius", 4.f, BASIC, u"Radius:").range(0, INFINITE_FLOAT)
            .tooltip(Tip::SSS_RADIUS),
        floatRow(Param::SSS3_WEIGHT, u"sss3Weight", 1.f, BASIC, u"Weight:").range(0, 1).tooltip(SSS_WEIGHT_TIP),
        colorRow(Param::REFLECTION1_COLOR, u"reflection1Color", {1.f, 1.f, 1.f}, BASIC, u"Color:"),
        floatRow(Param::REFLECTION1_LEVEL, u"reflection1Level", 1.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
        floatRow(Param::REFLECTION1_GLOSSINESS, u"reflection1Glossiness", 0.5f, BASIC, u"Glossiness:").range(0, 1),
        floatRow(Param::REFLECTION1_IOR, u"reflection1Ior", 1.4f, BASIC, u"IOR:").range(1, 999)
            .tooltip(Tip::FRESNEL_IOR),
        colorRow(Param::REFLECTION2_COLOR, u"reflection2Color", {1.f, 1.f, 1.f}, BASIC, u"Color:"),
        floatRow(Param::REFLECTION2_LEVEL, u"reflection2Level", 0.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
        floatRow(Param::REFLECTION2_GLOSSINESS, u"reflection2Glossiness", 0.5f, BASIC, u"Glossiness:").range(0, 1),
        floatRow(Param::REFLECTION2_IOR, u"reflection2Ior", 1.4f, BASIC, u"IOR:").range(1, 999)
            .tooltip(Tip::FRESNEL_IOR),
        colorRow(Param::OPACITY_COLOR, u"opacityColor", {1.f, 1.f, 1.f}, BASIC, u"Color:"),
        floatRow(Param::OPACITY_LEVEL, u"opacityLevel", 1.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
    };
}

std::vector<ParamRow> describeDisplacement() {
    return {
        slotMapParam(Slot::DISPLACEMENT, u"texmapDisplace"),
        slotSwitchParam(Slot::DISPLACEMENT, u"texmapOnDisplace", u"Displacement"),
        worldRow(Param::DISPLACE_MINIMUM, u"displaceMinimum", 0.f, BASIC, u"Min level:")
            .tooltip(Tip::DISPLACEMENT_MINIMUM),
        floatRow(Param::DISPLACE_WATER_LEVEL, u"displaceWaterLevel", 0.5f, BASIC, u"")
            .range(-INFINITE_FLOAT, INFINITE_FLOAT).tooltip(Tip::WATER_LEVEL),
        worldRow(Param::DISPLACE_MAXIMUM, u"displaceMaximum", 1.f, BASIC, u"Max level:")
            .tooltip(Tip::DISPLACEMENT_MAXIMUM),
        switchRow(Param::DISPLACE_WATER_LEVEL_ON, u"displaceWaterLevelOn", false, BASIC, u"Water lvl.:"),
        intParam(Param::SSS_MODE, u"sssMode", SkinSssMode::DIRECTIONAL).animatable()
            .comboBox(ADVANCED, {{u"Directional", SkinSssMode::DIRECTIONAL}, {u"Diffusion", SkinSssMode::DIFFUSION}})
            .caption(u"SSS mode:").range(0, 1).tooltip(SSS_MODE_TIP),
        intParam(Param::G_BUFFER_OVERRIDE, u"gBufferOverride", NO_G_BUFFER_OVERRIDE).animatable().spinner(ADVANCED)
            .caption(u"G-Buffer ID override (-1 = disabled):").range(-1, 9999).tooltip(Tip::G_BUFFER_OVERRIDE),
    };
}
// clang-format on

/// The values first, then the maps, their switches and their amounts, each in the order of the slots.
std::vector<ParamRow> describeSkinParams() {
    std::vector<ParamRow> rows = describeValues();
    for (const SlotNames& names : SLOT_NAMES) {
        rows.push_back(slotMapParam(names.slot, names.map));
    }
    for (const SlotNames& names : SLOT_NAMES) {
        rows.push_back(slotSwitchParam(names.slot, names.on, names.listCaption));
    }
    for (const SlotNames& names : SLOT_NAMES) {
        rows.push_back((names.slot.index == Slot::BUMP.index ? bumpAmountParam(names.slot, names.amount)
                                                             : slotAmountParam(names.slot, names.amount))
                           .tooltip(Tip::MAP_AMOUNT));
    }
    for (ParamRow& row : describeDisplacement()) {
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<ParamRow> SKIN_MTL_PARAMS = describeSkinParams();

RegisteredClassDesc<SkinMtl> skinMtlClass(SKIN_MTL_CLASS_ID, MATERIAL_CLASS_ID, u"TamrixSkinMtl");

ParamBlockDesc2 skinMtlBlock({.name = u"TamrixSkinMtlPb",
                              .localName = u"SkinMtl paramblock",
                              .classDesc = &skinMtlClass,
                              .version = SKIN_MTL_BLOCK_VERSION,
                              .rollouts = describeSkinMtlRollouts()},
                             SKIN_MTL_PARAMS);

} // namespace

} // namespace Tamrix
