#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/refreshuiaccessor.h"
#include "tamrixmaxutils/sky/rollouts.h"
#include "tamrixmaxutils/sky/skytex.h"

namespace Tamrix {

namespace {

constexpr DWORD SKY_BLOCK_VERSION = 50;

using Param = SkyParam;
constexpr MapID MAIN = SkyRollout::MAIN;
constexpr MapID MORV_FAKE = SkyRollout::MORV_FAKE;

/// The model decides which controls of both rollouts are enabled.
using SkyTexPBAccessor = RefreshUiAccessor;
PBAccessor* const modelAccessor = SkyTexPBAccessor::getInstance();

// clang-format off
const ParamRow SKY_PARAMS[] = {
    intParam(Param::SKY_MODEL, u"skyModel", int(SkyModel::HOSEK_WILKIE)).animatable().accessor(modelAccessor)
        .comboBox(MAIN, {{u"Preetham et.al.", int(SkyModel::PREETHAM)},
                         {u"Morv-fake", int(SkyModel::MORV_FAKE)},
                         {u"Hosek&Wilkie", int(SkyModel::HOSEK_WILKIE)}}).caption(u"Sky model:")
        .tooltip(u"Which sky model to use. The default choice of Hosek&Wilkie is the most physically accurate and "
                 u"works best in most scenes."),
    floatParam(Param::INTENSITY_MULTIPLIER, u"intensityMultiplier", 1.f).range(0, 1000).animatable()
        .localName(u"intensity").spinner(MAIN).caption(u"Intensity:")
        .tooltip(u"Overall intensity multiplier of the sky. Default value 1.0 produces physically accurate result."),
    floatParam(Param::TURBIDITY, u"turbidity", 2.5f).range(1.7, 10).animatable().spinner(MAIN).caption(u"Turbidity:")
        .tooltip(u"The amount of pollutants (smog) in the atmosphere. Increasing the value makes the sky more hazy, "
                 u"while decreasing it makes the sky clearer."),
    colorParam(Param::GROUND_COLOR, u"groundColor", {0.2f, 0.2f, 0.2f}).animatable()
        .colorSwatch(MAIN).group(u"Ground").caption(u"Color:")
        .tooltip(u"The constant color used for the ground under the sky. The sky itself is affected by this value near "
                 u"the horizon."),
    floatParam(Param::HORIZON_BLUR, u"horizonBlur", 0.1f).range(0.00001, 1).animatable()
        .spinner(MAIN).group(u"Ground").caption(u"Horizon blur:")
        .tooltip(u"How much the sharp horizon line is blurred. This simulates aerial perspective."),
    obsoleteParam(Param::REMOVED_1, TYPE_FLOAT, u"deletedParam").animatable().localName(u"removedParam"),
    obsoleteParam(Param::REMOVED_2, TYPE_FLOAT, u"deletedParam").animatable().localName(u"removedParam"),
    boolParam(Param::AFFECT_GROUND, u"affectGround", true).animatable().localName(u"groundAffectedBySky")
        .checkBox(MAIN).group(u"Ground").caption(u"Affected by sky")
        .tooltip(u"When set to true, the ground color is assumed to be the input diffuse color of the ground material, "
                 u"which is multiplied by the sky irradiance. When off, the ground color is the final color returned "
                 u"by the texture for low angles, regardless of the sky."),
    colorParam(Param::MORVFAKE_ZENITH_COLOR, u"morvfakeZenithColor", toColor(SkyParams().zenithColor)).animatable()
        .colorSwatch(MORV_FAKE).caption(u"Zenith color:"),
    colorParam(Param::MORVFAKE_HORIZON_COLOR, u"morvfakeHorizonColor", toColor(SkyParams().horizonColor)).animatable()
        .colorSwatch(MORV_FAKE).caption(u"Horizon color:"),
    floatParam(Param::MORVFAKE_SUNDISK_AMOUNT, u"morvfakeSundiskAmount", 1.f).range(0, 1).animatable()
        .localName(u"morvfakeSundiskGlow").spinner(MORV_FAKE).caption(u"Sundisk glow:"),
    floatParam(Param::MORVFAKE_SUNSIDE_AMOUNT, u"morvfakeSunsideAmount", 0.2f).range(0, 1).animatable()
        .localName(u"morvfakeSunsideGlow").spinner(MORV_FAKE).caption(u"Sun colorbleed:"),
    obsoleteParam(Param::REMOVED_3, TYPE_FLOAT).animatable().invisible(),
    obsoleteParam(Param::REMOVED_4, TYPE_FLOAT).animatable().invisible(),
};
// clang-format on

RegisteredClassDesc<SkyTex> skyClass(SKY_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixSky", TEXMAP_CAT_ENV);

ParamBlockDesc2 skyBlock({.name = u"TamrixSkyPb",
                          .localName = u"Sky paramblock",
                          .classDesc = &skyClass,
                          .version = SKY_BLOCK_VERSION,
                          .rollouts = describeSkyRollouts()},
                         SKY_PARAMS);

} // namespace

} // namespace Tamrix
