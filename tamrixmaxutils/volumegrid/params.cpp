#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/volumegrid/rollouts.h"
#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixlib/math/scalar.h"

#include <host/animation.h>
#include <host/interface.h>

namespace Tamrix {

namespace {

using Param = VolumeGridParam;
constexpr MapID ANIMATION = VOLUME_GRID_ANIMATION_ROLLOUT, SHADING = VOLUME_GRID_SHADING_ROLLOUT,
                RENDERING = VOLUME_GRID_RENDERING_ROLLOUT;
/// A hundred frames at the host's default rate.
constexpr TimeValue DEFAULT_LENGTH = 100 * 160;

/// What a change of a parameter sets off. Loading and the object's own writes, which keep it busy, set off nothing.
class VolumeGridPBAccessor final : public PBAccessor {
    enum class Effect { NONE, RELOAD, UPDATE, SHOW_CHANNEL, PREVIEW, SHOW_VELOCITY, CLOSE_MAPPING };

    static Effect effectOf(const ParamID id) {
        switch (id) {
        case Param::FILE_PATHS:
        case Param::FILE_FRAMES:
            return Effect::RELOAD;
        case Param::ANIMATION_MODE:
        case Param::ANIMATION_OFFSET:
        case Param::ANIMATION_START:
        case Param::ANIMATION_LENGTH:
        case Param::ANIMATION_SPEED_MULTIPLIER:
        case Param::MOTION_BLUR_MODE:
            return Effect::UPDATE;
        case Param::EMISSION_CHANNEL:
        case Param::SCATTERING_CHANNEL:
        case Param::ABSORPTION_CHANNEL:
            return Effect::SHOW_CHANNEL;
        case Param::EMISSION_SCALE:
        case Param::EMISSION_TINT:
        case Param::SCATTERING_TINT:
        case Param::ABSORPTION_SCALE:
        case Param::ABSORPTION_TINT:
        case Param::PREVIEW_TYPE:
        case Param::PREVIEW_QUALITY:
        case Param::FLIP_FRAME:
        case Param::EMISSION_CHANNEL_MAPPING_SCALE:
        case Param::EMISSION_GRADIENT_COLORS:
        case Param::EMISSION_GRADIENT_POSITIONS:
        case Param::SCATTERING_CHANNEL_MAPPING_SCALE:
        case Param::SCATTERING_GRADIENT_COLORS:
        case Param::SCATTERING_GRADIENT_POSITIONS:
        case Param::ABSORPTION_CHANNEL_MAPPING_SCALE:
        case Param::ABSORPTION_GRADIENT_COLORS:
        case Param::ABSORPTION_GRADIENT_POSITIONS:
        case Param::SCATTERING_SCALE:
        case Param::EMISSION_ON:
        case Param::SCATTERING_ON:
        case Param::ABSORPTION_ON:
        case Param::TEMPERATURE_SCALE:
            return Effect::PREVIEW;
        case Param::MOTION_BLUR_VELOCITY_CHANNEL:
            return Effect::SHOW_VELOCITY;
        case Param::SCATTERING_CHANNEL_MAPPING_ON:
        case Param::ABSORPTION_CHANNEL_MAPPING_ON:
        case Param::EMISSION_MODE:
            return Effect::CLOSE_MAPPING;
        default:
            return Effect::NONE;
        }
    }

    /// A script that names the files of an object that no mouse has placed has made it, as a load or a copy would.
    static void endScriptedCreation(VolumeGrid& grid, const ParamID id) {
        if (effectOf(id) == Effect::RELOAD) {
            grid.endCreationByScript();
        }
    }

    void Set(PB2Value&, ReferenceMaker* const owner, const ParamID id, int, const TimeValue t) override {
        auto* const grid = dynamic_cast<VolumeGrid*>(owner);
        if (grid) {
            endScriptedCreation(*grid, id);
        }
        if (!grid || grid->isBusy()) {
            return;
        }
        switch (effectOf(id)) {
        case Effect::RELOAD:
            grid->reloadFiles(t);
            break;
        case Effect::UPDATE:
            grid->updateAtTime(t);
            break;
        case Effect::SHOW_CHANNEL:
            VolumeGridRollouts::showChannel(*grid, id);
            grid->rebuildPreview(t);
            break;
        case Effect::PREVIEW:
            grid->rebuildPreview(t);
            break;
        case Effect::SHOW_VELOCITY:
            VolumeGridRollouts::showVelocityChannel(*grid);
            grid->GetParamBlock(0)->GetDesc()->InvalidateUI();
            break;
        case Effect::CLOSE_MAPPING:
            VolumeGridRollouts::closeMappingDialog(id);
            grid->rebuildPreview(t);
            break;
        case Effect::NONE:
            break;
        }
    }

    void TabChanged(tab_changes, Tab<PB2Value>*, ReferenceMaker* const owner, const ParamID id, int, int) override {
        // A file list that grows or shrinks is a new sequence as much as one whose entries change.
        auto* const grid = dynamic_cast<VolumeGrid*>(owner);
        if (grid) {
            endScriptedCreation(*grid, id);
        }
        if (grid && !grid->isBusy() && effectOf(id) == Effect::RELOAD) {
            grid->reloadFiles(GetCOREInterface()->GetTime());
        }
    }
};

VolumeGridPBAccessor accessor;

ParamRow channelParam(const ParamID id, MSTR name) {
    return intParam(id, std::move(name), 0).range(0, 2147483647).animatable().accessor(&accessor);
}

ParamRow mappingScaleParam(const ParamID id, MSTR name) {
    return floatParam(id, std::move(name), 1.f).range(0.000001f, INFINITE_FLOAT).animatable().accessor(&accessor);
}

ParamRow gradientColorsParam(const ParamID id, MSTR name) {
    return colorParam(id, std::move(name)).table().animatable().accessor(&accessor);
}

ParamRow gradientPositionsParam(const ParamID id, MSTR name) {
    return floatParam(id, std::move(name), 0.f).table().range(0.f, 1.f).animatable().accessor(&accessor);
}

ParamRow curvePointsParam(const ParamID id, MSTR name) {
    return point3Param(id, std::move(name)).table().animatable();
}

ParamRow curveInterpolationParam(const ParamID id, MSTR name) {
    return intParam(id, std::move(name), 0).range(0, 1).animatable();
}

// clang-format off
const ParamRow VOLUME_GRID_PARAMS[] = {
    fileParam(Param::FILE_PATHS, u"filePaths", MaxSDK::AssetManagement::kExternalLink).table().animatable()
        .accessor(&accessor),
    intParam(Param::FILE_FRAMES, u"fileFrames", 0).table().animatable().accessor(&accessor),
    floatParam(Param::VIEWPORT_ICON_SIZE, u"viewportIconSize", 1.f).range(0.001f, INFINITE_FLOAT).animatable(),
    intParam(Param::ANIMATION_MODE, u"animationMode", VolumeGridSequence::REPEAT).range(0, 3).animatable()
        .accessor(&accessor)
        .comboBox(ANIMATION, {{u"Repeat", VolumeGridSequence::REPEAT}, {u"Ping Pong", VolumeGridSequence::PING_PONG},
                              {u"Freeze out of range", VolumeGridSequence::FREEZE_OUT_OF_RANGE},
                              {u"Hide out of range", VolumeGridSequence::HIDE_OUT_OF_RANGE}})
        .caption(u"Mode:"),
    floatParam(Param::ANIMATION_OFFSET, u"animationOffset", 0.f).range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable()
        .accessor(&accessor).spinner(ANIMATION).caption(u"Frame offset:"),
    timeParam(Param::ANIMATION_START, u"animationStart", 0).range(-10000000, 10000000).animatable()
        .accessor(&accessor).spinner(ANIMATION).caption(u"Start:"),
    timeParam(Param::ANIMATION_LENGTH, u"animationLength", DEFAULT_LENGTH).range(1, 10000000).animatable()
        .accessor(&accessor).spinner(ANIMATION).caption(u"Length:"),
    floatParam(Param::ANIMATION_SPEED_MULTIPLIER, u"animationSpeedMultiplier", 1.f).range(0.001f, INFINITE_FLOAT)
        .animatable().accessor(&accessor).spinner(ANIMATION).caption(u"Speed multiplier:"),
    boolParam(Param::ANIMATION_LOAD_NEAREST, u"animationLoadNearest", false).animatable().accessor(&accessor)
        .checkBox(ANIMATION).caption(u"Load nearest if missing"),

    channelParam(Param::EMISSION_CHANNEL, u"emissionChannel"),
    floatParam(Param::EMISSION_SCALE, u"emissionScale", 1.f).range(0.f, INFINITE_FLOAT).animatable()
        .accessor(&accessor).spinner(SHADING).caption(u"Scale:"),
    colorParam(Param::EMISSION_TINT, u"emissionTint", Color(1.f, 1.f, 1.f)).animatable().accessor(&accessor)
        .colorSwatch(SHADING).caption(u"Tint:"),
    texmapParam(Param::EMISSION_TEXMAP, u"emissionTexmap").subAnim().accessor(&accessor).texmapButton(SHADING),
    boolParam(Param::EMISSION_TEXMAP_ON, u"emissionTexmapOn", true).animatable().accessor(&accessor)
        .checkBox(SHADING).caption(u" "),

    channelParam(Param::SCATTERING_CHANNEL, u"scatteringChannel"),
    floatParam(Param::SCATTERING_DIRECTIONALITY, u"scatteringDirectionality", 0.f).range(-0.99f, 0.99f).animatable()
        .accessor(&accessor).spinner(SHADING).caption(u"Directionality:"),
    colorParam(Param::SCATTERING_TINT, u"scatteringTint", Color(1.f, 1.f, 1.f)).animatable().accessor(&accessor)
        .colorSwatch(SHADING).caption(u"Tint:"),
    texmapParam(Param::SCATTERING_TEXMAP, u"scatteringTexmap").subAnim().accessor(&accessor).texmapButton(SHADING),
    boolParam(Param::SCATTERING_TEXMAP_ON, u"scatteringTexmapOn", true).animatable().accessor(&accessor)
        .checkBox(SHADING).caption(u" "),
    boolParam(Param::SCATTERING_SINGLE_BOUNCE, u"scatteringSingleBounce", true).animatable().checkBox(SHADING)
        .caption(u"Single bounce only:"),

    channelParam(Param::ABSORPTION_CHANNEL, u"absorptionChannel"),
    floatParam(Param::ABSORPTION_SCALE, u"absorptionScale", 1.f).range(0.f, INFINITE_FLOAT).animatable()
        .accessor(&accessor).spinner(SHADING).caption(u"Scale:"),
    colorParam(Param::ABSORPTION_TINT, u"absorptionTint", Color(1.f, 1.f, 1.f)).animatable().accessor(&accessor)
        .colorSwatch(SHADING).caption(u"Tint:"),
    texmapParam(Param::ABSORPTION_TEXMAP, u"absorptionTexmap").subAnim().accessor(&accessor).texmapButton(SHADING),
    boolParam(Param::ABSORPTION_TEXMAP_ON, u"absorptionTexmapOn", true).animatable().accessor(&accessor)
        .checkBox(SHADING).caption(u" "),

    intParam(Param::INTERPOLATION, u"interpolation", 1).range(0, 2).animatable().accessor(&accessor)
        .comboBox(RENDERING, {{u"None", 0}, {u"Linear", 1}, {u"Quadratic", 2}}).caption(u"Interpolation:"),
    intParam(Param::PREVIEW_TYPE, u"previewType", VolumeGridPreview::WIRE_BOX).range(0, 1).animatable()
        .accessor(&accessor)
        .comboBox(RENDERING, {{u"Wire box", VolumeGridPreview::WIRE_BOX},
                              {u"Point cloud", VolumeGridPreview::POINT_CLOUD}})
        .caption(u"Type:"),
    floatParam(Param::PREVIEW_QUALITY, u"previewQuality", 0.25f).range(0.001f, 1.f).animatable().accessor(&accessor)
        .spinner(RENDERING).caption(u"Quality:"),
    boolParam(Param::FLIP_FRAME, u"flipFrame", true).animatable().accessor(&accessor).checkBox(RENDERING)
        .caption(u"Flip frame"),
    worldParam(Param::STEP_SIZE, u"stepSize", 1.f).range(0.000001f, INFINITE_FLOAT).animatable().accessor(&accessor)
        .spinner(RENDERING).caption(u"Step size:"),
    intParam(Param::MOTION_BLUR_MODE, u"motionBlurMode", 0).range(0, 2).animatable().accessor(&accessor)
        .comboBox(RENDERING, {{u"Disabled", 0}, {u"Simple", 1}, {u"Velocity based", 2}}).caption(u"Mode:"),
    intParam(Param::MOTION_BLUR_VELOCITY_CHANNEL, u"motionBlurVelocityChannel", 0).range(0, 2147483647).animatable()
        .accessor(&accessor),
    floatParam(Param::MOTION_BLUR_MULTIPLIER, u"motionBlurMultiplier", 1.f).range(0.f, INFINITE_FLOAT).animatable()
        .accessor(&accessor).spinner(RENDERING).caption(u"Multiplier:"),
    obsoleteParam(Param::REMOVED_PARAM, TYPE_BOOL),

    mappingScaleParam(Param::EMISSION_CHANNEL_MAPPING_SCALE, u"emissionChannelMappingScale"),
    gradientColorsParam(Param::EMISSION_GRADIENT_COLORS, u"emissionGradientColors"),
    gradientPositionsParam(Param::EMISSION_GRADIENT_POSITIONS, u"emissionGradientPositions"),
    boolParam(Param::SCATTERING_CHANNEL_MAPPING_ON, u"scatteringChannelMappingOn", true).animatable()
        .accessor(&accessor).checkBox(SHADING).caption(u" "),
    mappingScaleParam(Param::SCATTERING_CHANNEL_MAPPING_SCALE, u"scatteringChannelMappingScale"),
    gradientColorsParam(Param::SCATTERING_GRADIENT_COLORS, u"scatteringGradientColors"),
    gradientPositionsParam(Param::SCATTERING_GRADIENT_POSITIONS, u"scatteringGradientPositions"),
    boolParam(Param::ABSORPTION_CHANNEL_MAPPING_ON, u"absorptionChannelMappingOn", true).animatable()
        .accessor(&accessor).checkBox(SHADING).caption(u" "),
    mappingScaleParam(Param::ABSORPTION_CHANNEL_MAPPING_SCALE, u"absorptionChannelMappingScale"),
    gradientColorsParam(Param::ABSORPTION_GRADIENT_COLORS, u"absorptionGradientColors"),
    gradientPositionsParam(Param::ABSORPTION_GRADIENT_POSITIONS, u"absorptionGradientPositions"),
    floatParam(Param::SCATTERING_SCALE, u"scatteringScale", 1.f).range(0.f, INFINITE_FLOAT).animatable()
        .accessor(&accessor).spinner(SHADING).caption(u"Scale:"),
    curvePointsParam(Param::EMISSION_CURVE_POINTS, u"emissionCurvePoints"),
    curveInterpolationParam(Param::EMISSION_CURVE_INTERPOLATION, u"emissionCurveInterpolation"),
    curvePointsParam(Param::SCATTERING_CURVE_POINTS, u"scatteringCurvePoints"),
    curveInterpolationParam(Param::SCATTERING_CURVE_INTERPOLATION, u"scatteringCurveInterpolation"),
    curvePointsParam(Param::ABSORPTION_CURVE_POINTS, u"absorptionCurvePoints"),
    curveInterpolationParam(Param::ABSORPTION_CURVE_INTERPOLATION, u"absorptionCurveInterpolation"),
    boolParam(Param::EMISSION_ON, u"emissionOn", true).animatable().accessor(&accessor).checkBox(SHADING).caption(u" "),
    boolParam(Param::SCATTERING_ON, u"scatteringOn", false).animatable().accessor(&accessor).checkBox(SHADING).caption(u" "),
    boolParam(Param::ABSORPTION_ON, u"absorptionOn", true).animatable().accessor(&accessor).checkBox(SHADING).caption(u" "),
    intParam(Param::EMISSION_MODE, u"emissionMode", VolumeGridDataAccessor::ChannelShading::BLACKBODY).range(0, 2)
        .animatable().accessor(&accessor)
        .comboBox(SHADING, {{u"Raw data", 0}, {u"Channel mapping", 1}, {u"Blackbody", 2}}).caption(u"Mode:"),
    floatParam(Param::TEMPERATURE_SCALE, u"temperatureScale", 3600.f).range(0.f, INFINITE_FLOAT).animatable()
        .accessor(&accessor).spinner(SHADING).caption(u"Temp. scale:"),
};
// clang-format on

RegisteredClassDesc<VolumeGrid> volumeGridClass(VOLUME_GRID_CLASS_ID, GEOMOBJECT_CLASS_ID, u"TVolumeGrid");

ParamBlockDesc2 volumeGridBlock({.name = u"TamrixVolumeGridPb",
                                 .localName = u"VolumeGrid paramblock",
                                 .classDesc = &volumeGridClass,
                                 .version = VOLUME_GRID_VERSION,
                                 .rollouts = describeVolumeGridRollouts()},
                                VOLUME_GRID_PARAMS);

} // namespace

} // namespace Tamrix
