#include "tamrixmaxutils/camera/params.h"

#include "tamrixmaxutils/camera/accessor.h"
#include "tamrixmaxutils/camera/camera.h"
#include "tamrixmaxutils/camera/oldversions.h"
#include "tamrixmaxutils/camera/rollouts.h"
#include "tamrixmaxutils/cameracommon/commonparams.h"
#include "tamrixmaxutils/framework/classdescs.h"

namespace Tamrix {

namespace {

namespace Tip = CameraTooltip;
using Param = CameraParam;
using In = CameraRollout;

constexpr float ENDLESS = INFINITE_FLOAT;

CameraAccessor accessor;

ParamRow angleRow(const ParamID id, const MSTR& name, const float degrees, const double low, const double high,
                  const MapID rollout, const MSTR& caption = {}) {
    return angleParam(id, name, DegToRad(degrees)).animatable().range(low, high).spinner(rollout).caption(caption);
}

/// A distance from the camera that the accessor watches.
ParamRow distanceRow(const ParamID id, const MSTR& name, const float initial, const double low, const MapID rollout,
                     const MSTR& caption) {
    return worldRow(id, name, initial, rollout, caption)
        .range(low, ENDLESS)
        .editType(EDITTYPE_POS_UNIVERSE)
        .accessor(&accessor);
}

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow CAMERA_PARAMS[] = {
    switchRow(Param::TARGETED, u"targeted", true, In::DISPLAY, u"Targeted").resetDefault().accessor(&accessor)
        .localName(u"Targetted").controlIds({6640}),
    intParam(Param::SHOW_CONE, u"showCone", int(ConeDisplay::WHEN_SELECTED)).animatable().range(0, 2)
        .comboBox(In::DISPLAY, {{u"Always", int(ConeDisplay::ALWAYS)},
                                {u"When selected", int(ConeDisplay::WHEN_SELECTED)},
                                {u"Never", int(ConeDisplay::NEVER)}})
        .caption(u"Show cone:").localName(u"Show cone in viewport").controlIds({6645}),
    switchRow(Param::SHOW_HORIZON_LINE, u"showHorizonLine", false, In::DISPLAY, u"Horizon line")
        .localName(u"Show horizon line in viewport").tooltip(Tip::HORIZON_LINE).controlIds({6649}),
    distanceRow(Param::TARGET_DISTANCE, u"targetDistance", 100.f, 1e-4, In::DISPLAY, u"Target distance:")
        .localName(u"Target distance").controlIds({6088, 6643}),

    switchRow(Param::ENABLE_CLIPPING, u"enableClipping", false, In::ENVIRONMENT, u"Enable")
        .localName(u"Use clipping distances").tooltip(Tip::ENABLE_CLIPPING).controlIds({6661}),
    distanceRow(Param::CLIPPING_NEAR, u"clippingNear", 0.f, 0, In::ENVIRONMENT, u"Near:")
        .localName(u"Near clipping distance").tooltip(Tip::CLIPPING_NEAR).controlIds({6653, 6657}),
    distanceRow(Param::CLIPPING_FAR, u"clippingFar", 10000.f, 1e-4, In::ENVIRONMENT, u"Far:")
        .localName(u"Far clipping distance").tooltip(Tip::CLIPPING_FAR).controlIds({6095, 6097}),
    distanceRow(Param::ENVIRO_NEAR, u"enviroNear", 0.f, 0, In::ENVIRONMENT, u"Near:")
        .localName(u"Near environment distance").tooltip(Tip::ENVIRO_RANGE).controlIds({6665, 6670}),
    distanceRow(Param::ENVIRO_FAR, u"enviroFar", 10000.f, 1e-4, In::ENVIRONMENT, u"Far:")
        .localName(u"Far environment distance").tooltip(Tip::ENVIRO_RANGE).controlIds({6100, 6102}),
    switchRow(Param::SHOW_ENVIRO_RANGES, u"showEnviroRanges", false, In::ENVIRONMENT, u"Show in viewport")
        .localName(u"Show environment ranges in viewport").controlIds({6261}),

    intParam(Param::PROJECTION, u"projection", int(ProjectionType::PERSPECTIVE)).animatable().range(0, 4)
        .comboBox(In::PROJECTION, {{u"Orthographic", int(ProjectionType::ORTHOGRAPHIC)},
                                   {u"Perspective", int(ProjectionType::PERSPECTIVE)},
                                   {u"Spherical 360°", int(ProjectionType::SPHERICAL)},
                                   {u"Cylindrical 360°", int(ProjectionType::CYLINDRICAL)},
                                   {u"Cube map 360°", int(ProjectionType::CUBEMAP)}})
        .caption(u"Type:").accessor(&accessor).localName(u"Projection type").tooltip(Tip::PROJECTION)
        .controlIds({6666}),
    angleRow(Param::CYLINDRICAL_FOV, u"cylindricalFov", 90.f, 1e-4, 179, In::PROJECTION, u"Vertical FOV [°]:")
        .localName(u"Cylindrical camera vertical FOV").controlIds({6671, 6742}),
    switchRow(Param::ENABLE_VR, u"enableVr", false, In::PROJECTION, u"Enable").localName(u"Enable Spherical VR")
        .tooltip(Tip::ENABLE_VR).controlIds({6675}),
    eyeSeparationRow(Param::VR_EYE_SEPARATION, In::PROJECTION).controlIds({6679, 6683}),
    frontOffsetRow(Param::VR_FRONT_OFFSET, In::PROJECTION).controlIds({6686, 6689}),
    convergenceSourceRow(Param::VR_CONVERGENCE_SOURCE, In::PROJECTION).controlIds({6693, 6696, 6701}),
    convergenceDistanceRow(Param::VR_CONVERGENCE_DISTANCE, In::PROJECTION).controlIds({6706, 6711}),

    radioRow<FovSource>(Param::FOV_SOURCE, u"fovSource", In::PHOTOGRAPHIC,
                        {{FovSource::ANGLE, u"Field of View:"}, {FovSource::FOCAL_LENGTH, u"Focal l. [mm]:"}})
        .localName(u"FOV computation method").controlIds({5286, 5289}),
    angleRow(Param::FOV, u"fov", 45.f, 1, 179, In::PHOTOGRAPHIC).accessor(&accessor).localName(u"Direct FOV input")
        .tooltip(Tip::FOV).controlIds({5275, 5277}),
    floatRow(Param::ISO, u"iso", 100.f, In::PHOTOGRAPHIC, u"ISO:").range(1e-5, ENDLESS).localName(u"ISO")
        .tooltip(Tip::ISO).controlIds({6716, 6720}),
    floatRow(Param::ZOOM_FACTOR, u"zoomFactor", 1.f, In::PHOTOGRAPHIC, u"Zoom factor:").range(0.01, 100)
        .localName(u"Zoom factor").tooltip(Tip::ZOOM_FACTOR).controlIds({6772, 6776}),
    floatRow(Param::FOCAL_LENGTH, u"focalLength", 43.455841f, In::PHOTOGRAPHIC, {}).range(1e-6, 99999)
        .accessor(&accessor).localName(u"Focal length").controlIds({5279, 5281}),
    floatRow(Param::F_STOP, u"fStop", 16.f, In::PHOTOGRAPHIC, u"F-stop:").range(0.01, 50).tooltip(Tip::F_STOP)
        .controlIds({6096, 6098}),
    floatRow(Param::SENSOR_WIDTH, u"sensorWidth", 36.f, In::PHOTOGRAPHIC, u"Film width [mm]:").range(0.001, 999999)
        .accessor(&accessor).tooltip(Tip::SENSOR_WIDTH).controlIds({6734, 6738}),
    radioRow<ShutterParam>(Param::SHUTTER_PARAM, u"shutterParam", In::PHOTOGRAPHIC,
                           {{ShutterParam::SPEED, u"Shutter speed:"},
                            {ShutterParam::ANGLE, u"Shutter angle:"},
                            {ShutterParam::DURATION, u"MBlur duration:"}})
        .localName(u"Shutter parameter").tooltip(Tip::SHUTTER_PARAM).controlIds({5292, 5294, 5296}),
    floatRow(Param::SHUTTER_SPEED, u"shutterSpeed", 50.f, In::PHOTOGRAPHIC, {}).range(0.001, 99999).accessor(&accessor)
        .tooltip(Tip::SHUTTER_SPEED).controlIds({6725, 6730}),
    angleRow(Param::SHUTTER_ANGLE, u"shutterAngle", 180.f, 0.001, 99999, In::PHOTOGRAPHIC).accessor(&accessor)
        .localName(u"Shutter angle").tooltip(Tip::SHUTTER_ANGLE).controlIds({6744, 6749}),
    floatRow(Param::MBLUR_DURATION, u"mblurDuration", 0.5f, In::PHOTOGRAPHIC, {}).range(0.001, 99999)
        .accessor(&accessor).localName(u"Motion blur duration").tooltip(Tip::MBLUR_DURATION).controlIds({6754, 6759}),
    floatRow(Param::SHUTTER_OFFSET, u"shutterOffset", 0.f, In::PHOTOGRAPHIC, u"Shutter offset:").range(-1, 1)
        .localName(u"Shutter offset").tooltip(Tip::SHUTTER_OFFSET).controlIds({6764, 6768}),
    obsoleteParam(22, TYPE_BOOL),
    floatRow(Param::SIMPLE_EXPOSURE, u"simpleExposure", 0.f, In::PHOTOGRAPHIC, {}).range(-20, 20)
        .localName(u"Exposure (EV)").controlIds({6697, 6702}),

    switchRow(Param::OVERRIDE_TONE_MAPPING, u"overrideToneMapping", false, In::TONE_MAPPING, u"Override")
        .localName(u"Enable camera-specific tonemapping").tooltip(Tip::OVERRIDE_TONE_MAPPING).controlIds({6707}),
    switchRow(Param::ENABLE_TONE_MAPPING, u"enableToneMapping", true, In::TONE_MAPPING, u"On")
        .localName(u"Use tonemapping").controlIds({6712}),
    floatRow(Param::HIGHLIGHT_COMPRESSION, u"highlightCompression", 1.f, In::TONE_MAPPING, u"Highlight compress:")
        .range(0.01, 999).localName(u"Highlight compression").tooltip(Tip::HIGHLIGHT_COMPRESSION)
        .controlIds({6722, 6727}),
    colorRow(Param::COLOR_TINT, u"colorTint", {1.f, 1.f, 1.f}, In::TONE_MAPPING, u"Color tint:")
        .localName(u"Color tint").tooltip(Tip::COLOR_TINT).controlIds({6717}),
    floatRow(Param::WHITE_BALANCE, u"whiteBalance", 6500.f, In::TONE_MAPPING, u"White balance [K]:").range(2000, 99999)
        .localName(u"White balance").tooltip(Tip::WHITE_BALANCE).controlIds({6731, 6735}),
    floatRow(Param::CONTRAST, u"contrast", 1.f, In::TONE_MAPPING, u"Contrast:").range(0, 99).localName(u"Constrast")
        .tooltip(Tip::CONTRAST).controlIds({6739, 6743}),
    floatRow(Param::SATURATION, u"saturation", 0.f, In::TONE_MAPPING, u"Saturation:").range(-1, 1)
        .localName(u"Saturation").tooltip(Tip::SATURATION).controlIds({6748, 6753}),
    floatRow(Param::FILMIC_HIGHLIGHTS, u"filmicHighlights", 0.f, In::TONE_MAPPING, u"Filmic Highlights:").range(0, 1)
        .localName(u"Filmic highlights").tooltip(Tip::FILMIC_HIGHLIGHTS).controlIds({6758, 6763}),
    floatRow(Param::FILMIC_SHADOWS, u"filmicShadows", 0.f, In::TONE_MAPPING, u"Filmic Shadows:").range(0, 1)
        .localName(u"Filmic shadows").tooltip(Tip::FILMIC_SHADOWS).controlIds({6767, 6771}),
    floatRow(Param::VIGNETTE, u"vignette", 0.f, In::TONE_MAPPING, u"Vignette:").range(0, 10).localName(u"Vignette")
        .tooltip(Tip::VIGNETTE).controlIds({6775, 6779}),
    switchRow(Param::OVERRIDE_LUT, u"overrideLut", false, In::TONE_MAPPING, u"Override")
        .localName(u"Enable camera-specific LUT").tooltip(Tip::OVERRIDE_LUT).controlIds({6782}),
    switchRow(Param::ENABLE_LUT, u"enableLut", true, In::TONE_MAPPING, u"On").localName(u"Use LUT").controlIds({6785}),
    fileParam(Param::LUT_FILENAME, u"lutFilename", MaxSDK::AssetManagement::kExternalLink).animatable()
        .fileOpenButton(In::TONE_MAPPING, IDC_LUT_FILE, u"LUT files (*.cube, *.3dl) | *.cube; *.3dl|")
        .accessor(&accessor).localName(u"Path to the LUT file"),
    floatRow(Param::LUT_OPACITY, u"lutOpacity", 1.f, In::TONE_MAPPING, u"Opacity:").range(0, 1)
        .localName(u"LUT opacity").tooltip(Tip::LUT_OPACITY).controlIds({6791, 6794}),

    switchRow(Param::OVERRIDE_BLOOM_GLARE, u"overrideBloomGlare", false, In::POSTPROCESS, u"Override")
        .localName(u"Enable camera-specific bloom and glare").tooltip(Tip::OVERRIDE_BLOOM_GLARE).controlIds({6797}),
    switchRow(Param::ENABLE_BLOOM_GLARE, u"enableBloomGlare", true, In::POSTPROCESS, u"On")
        .localName(u"Use bloom and glare").controlIds({6800}),
    floatRow(Param::BLOOM_INTENSITY, u"bloomIntensity", 1.f, In::POSTPROCESS, u"Bloom intensity:").range(0, 100000)
        .localName(u"Bloom intensity").tooltip(Tip::BLOOM_INTENSITY).controlIds({6818, 6820}),
    floatRow(Param::GLARE_INTENSITY, u"glareIntensity", 1.f, In::POSTPROCESS, u"Glare intensity:").range(0, 100000)
        .localName(u"Glare intensity").tooltip(Tip::GLARE_INTENSITY).controlIds({6822, 6823}),
    floatRow(Param::BLOOM_GLARE_THRESHOLD, u"bloomGlareThreshold", 1.f, In::POSTPROCESS, u"Threshold:").range(0, 100000)
        .localName(u"Bloom and glare threshold").tooltip(Tip::BLOOM_GLARE_THRESHOLD).controlIds({6825, 6827}),
    floatRow(Param::BLOOM_GLARE_COLOR_INTENSITY, u"bloomGlareColorIntensity", 0.3f, In::POSTPROCESS,
             u"Color intensity:")
        .range(0, 1).localName(u"Bloom and glare color intensity").tooltip(Tip::BLOOM_GLARE_COLOR_INTENSITY)
        .controlIds({6829, 6831}),
    floatRow(Param::BLOOM_GLARE_COLOR_SHIFT, u"bloomGlareColorShift", 0.5f, In::POSTPROCESS, u"Color shift:")
        .range(0, 1).localName(u"Bloom and glare color shift").tooltip(Tip::BLOOM_GLARE_COLOR_SHIFT)
        .controlIds({6833, 6835}),
    intRow(Param::GLARE_STREAK_COUNT, u"glareStreakCount", 3, In::POSTPROCESS, u"Streak count:")
        .range(1, 8).localName(u"Glare streak count").tooltip(Tip::GLARE_STREAK_COUNT).controlIds({6837, 6839}),
    angleRow(Param::GLARE_ROTATION, u"glareRotation", 15.f, -ENDLESS, ENDLESS, In::POSTPROCESS, u"Rotation [°]:")
        .localName(u"Glare rotation").tooltip(Tip::GLARE_ROTATION).controlIds({6841, 6843}),
    floatRow(Param::GLARE_STREAK_BLUR, u"glareStreakBlur", 0.2f, In::POSTPROCESS, u"Streak blur:").range(0, 1)
        .localName(u"Glare streak blur").tooltip(Tip::GLARE_STREAK_BLUR).controlIds({6802, 6804}),
    switchRow(Param::OVERRIDE_SHARPENING, u"overrideSharpening", false, In::POSTPROCESS, u"Override")
        .localName(u"Enable camera-specific sharpening parameters").tooltip(Tip::OVERRIDE_SHARPENING)
        .controlIds({6845}),
    switchRow(Param::ENABLE_SHARPENING, u"enableSharpening", true, In::POSTPROCESS, u"On").localName(u"Use sharpening")
        .controlIds({6847}),
    floatRow(Param::SHARPENING_AMOUNT, u"sharpeningAmount", 1.f, In::POSTPROCESS, u"Sharpen amount:").range(0, 10)
        .localName(u"Sharpening amount").tooltip(Tip::SHARPENING_AMOUNT).controlIds({6806, 6808}),
    floatRow(Param::SHARPENING_RADIUS, u"sharpeningRadius", 0.5f, In::POSTPROCESS, u"Sharpen radius:").range(0, 50)
        .localName(u"Sharpening radius").tooltip(Tip::SHARPENING_RADIUS).controlIds({6810, 6812}),
    floatRow(Param::BLURRING_RADIUS, u"blurringRadius", 1.33f, In::POSTPROCESS, u"Blur radius:").range(0, 50)
        .localName(u"Blurring radius").tooltip(Tip::BLURRING_RADIUS).controlIds({6814, 6816}),

    switchRow(Param::ENABLE_CAMERA_MB, u"enableCameraMb", false, In::DOF_MB, u"Camera").accessor(&accessor)
        .localName(u"Enable Camera Motion Blur").tooltip(Tip::CAMERA_MB).controlIds({6747}),
    switchRow(Param::ENABLE_GEOMETRY_MB, u"enableGeometryMb", false, In::DOF_MB, u"Geometry").accessor(&accessor)
        .localName(u"Enable Geometry Motion Blur").tooltip(Tip::GEOMETRY_MB).controlIds({6721}),
    switchRow(Param::ENABLE_DOF, u"enableDof", false, In::DOF_MB, u"Enable").accessor(&accessor)
        .localName(u"Enable Depth of Field").controlIds({6726}),
    switchRow(Param::OVERRIDE_FOCUS, u"overrideFocusDistance", false, In::DOF_MB, u"Override focus")
        .localName(u"useOverrideFocus").tooltip(Tip::OVERRIDE_FOCUS).controlIds({6752}),
    radioRow<FocusSource>(Param::FOCUS_SOURCE, u"dofOverrideSource", In::DOF_MB,
                          {{FocusSource::DISTANCE, u"Value:"}, {FocusSource::NODE, u"Object:"}})
        .localName(u"DOF override mode").controlIds({6647, 6650}),
    worldParam(Param::FOCUS_DISTANCE, u"dofOverrideFocusDistance", 100.f).animatable().range(0.001, ENDLESS)
        .spinner(In::DOF_MB).localName(u"overrideFocusDistance").controlIds({6757, 6762}),
    nodeParam(Param::FOCUS_NODE, u"dofOverrideFocusNode").pickNodeButton(In::DOF_MB, IDC_FOCUS_NODE)
        .localName(u"Node specifying DOF focal point").tooltip(Tip::FOCUS_NODE),

    switchRow(Param::OVERRIDE_BOKEH, u"overrideBokeh", false, In::BOKEH, u"Override")
        .localName(u"Use camera-specific bokeh").tooltip(Tip::OVERRIDE_BOKEH).controlIds({6654}),
    radioRow<BokehShape>(Param::BOKEH_TYPE, u"bokehType", In::BOKEH,
                         {{BokehShape::CIRCULAR, u"Circular"},
                          {BokehShape::BLADED, u"Bladed:"},
                          {BokehShape::IMAGE, u"Custom:"}})
        .localName(u"Bokeh shape").tooltip(Tip::BOKEH_TYPE).controlIds({6658, 6662, 6684}),
    intRow(Param::BOKEH_BLADE_COUNT, u"bokehBladeCount", 6, In::BOKEH, u"Blade count:").range(3, 128)
        .localName(u"Bokeh blade count").tooltip(Tip::BOKEH_BLADE_COUNT).controlIds({6667, 6672}),
    angleRow(Param::BOKEH_ROTATION, u"bokehRotation", 0.f, -ENDLESS, ENDLESS, In::BOKEH, u"Rotation [deg]:")
        .localName(u"Bokeh rotation").tooltip(Tip::BOKEH_ROTATION).controlIds({6676, 6680}),
    texmapParam(Param::BOKEH_MAP, u"bokehMap").subAnim().texmapButton(In::BOKEH).localName(u"Bokeh custom texmap")
        .tooltip(Tip::BOKEH_MAP).controlIds({6690}),

    switchRow(Param::AUTO_VERTICAL_TILT, u"autoVerticalTilt", false, In::TILT_SHIFT, u"Automatic vertical tilt")
        .localName(u"Automatic vertical tilt").tooltip(Tip::AUTO_VERTICAL_TILT).controlIds({6855}),
    floatRow(Param::VERTICAL_TILT, u"verticalTilt", 0.f, In::TILT_SHIFT, u"Tilt:").range(-100, 100)
        .localName(u"Vertical tilt").controlIds({6857, 6859}),
    floatRow(Param::VERTICAL_SHIFT, u"verticalShift", 0.f, In::TILT_SHIFT, u"Shift:").range(-100, 100)
        .localName(u"Vertical shift").controlIds({6677, 6681}),
    floatRow(Param::HORIZONTAL_TILT, u"horizontalTilt", 0.f, In::TILT_SHIFT, u"Tilt:").range(-100, 100)
        .localName(u"Horizontal tilt").controlIds({6698, 6703}),
    floatRow(Param::HORIZONTAL_SHIFT, u"horizontalShift", 0.f, In::TILT_SHIFT, u"Shift:").range(-100, 100)
        .localName(u"Horizontal shift").controlIds({6708, 6713}),

    radioRow<DistortionKind>(Param::DISTORTION_TYPE, u"distortionType", In::DISTORTION,
                             {{DistortionKind::AMOUNT, u"Cubic"}, {DistortionKind::IMAGE, u"Texture:"}})
        .localName(u"Distortion type").controlIds({6848, 6849}),
    floatRow(Param::DISTORTION_AMOUNT, u"distortionAmount", 0.f, In::DISTORTION, u"Amount:").range(-1000, 1000)
        .localName(u"Distortion amount").tooltip(Tip::DISTORTION_AMOUNT).controlIds({6850, 6851}),
    texmapParam(Param::DISTORTION_MAP, u"distortionMap").subAnim().texmapButton(In::DISTORTION)
        .localName(u"Distortion texture").tooltip(Tip::DISTORTION_MAP).controlIds({6853}),

    floatRow(Param::ICON_SIZE, u"iconSize", 1.f, In::DISPLAY, u"Icon size:").range(0.1, 10)
        .localName(u"Camera icon size").tooltip(Tip::ICON_SIZE).controlIds({6862, 6865}),
    worldRow(Param::ORTHO_VIEW_SIZE, u"orthoViewSize", 100.f, In::PROJECTION, u"Ortho view size:")
        .range(1e-4, ENDLESS).localName(u"View ortho size").tooltip(Tip::ORTHO_VIEW_SIZE).controlIds({6111, 6868}),
    radioRow<ExposureSource>(Param::EXPOSURE_SOURCE, u"exposureSource", In::PHOTOGRAPHIC,
                             {{ExposureSource::GLOBAL, u"Use global exposure"},
                              {ExposureSource::SIMPLE, u"Use simple (EV):"},
                              {ExposureSource::PHOTOGRAPHIC, u"Use photographic (ISO)"}})
        .accessor(&accessor).localName(u"Exposure source").tooltip(Tip::EXPOSURE_SOURCE).controlIds({5290, 6866, 5287}),
    switchRow(Param::OVERRIDE_VISIBILITY, u"overrideVisibility", false, In::PHOTOGRAPHIC,
              u"Enable include/exclude list")
        .accessor(&accessor).localName(u"Visibility override").tooltip(Tip::OVERRIDE_VISIBILITY).controlIds({6874}),
    nodeParam(Param::EXCLUDE_LIST, u"excludeList").table().resetDefault().accessor(&accessor)
        .localName(u"Exclude list"),
    boolParam(Param::EXCLUDE_LIST_INCLUDE_MODE, u"excludeListIncludeMod").animatable().resetDefault()
        .accessor(&accessor).localName(u"Enable exclude list"),
    switchRow(Param::USE_LEGACY_TILT_SHIFT, u"useLegacyTiltShift", false, In::TILT_SHIFT,
              u"Use legacy (1.7) tilt & shift")
        .localName(u"Use legacy tilt & shift").tooltip(Tip::LEGACY_TILT_SHIFT).controlIds({6856}),
    boolParam(Param::SHOW_LEGACY_UI, u"showLegacyUi").invisible().localName(u"Show legacy UI"),
    switchRow(Param::SHOW_CLIP_RANGE, u"showClipRange", false, In::ENVIRONMENT, u"Show in viewport")
        .localName(u"Show legacy UI").controlIds({6262}),

    switchRow(Param::BOKEH_MAP_AFFECTS_EXPOSURE, u"bokehMapAffectsExposure", false, In::BOKEH, u"Affect exposure")
        .localName(u"Bokeh custom textmap affects exposure").tooltip(Tip::BOKEH_MAP_AFFECTS_EXPOSURE)
        .controlIds({6895}),
    floatRow(Param::BOKEH_CENTER_BIAS, u"bokehCenterBias", 0.f, In::BOKEH, u"Center bias:").range(-5, 5)
        .localName(u"Bokeh center bias (ring effect)").tooltip(Tip::BOKEH_CENTER_BIAS).controlIds({6896, 6897}),
    floatRow(Param::BOKEH_VIGNETTING, u"bokehVignetting", 0.f, In::BOKEH, u"Vignetting:").range(-3, 3)
        .localName(u"Bokeh optical vignetting (cat eye)").tooltip(Tip::BOKEH_VIGNETTING).controlIds({6898, 6899}),
    floatRow(Param::BOKEH_ANISOTROPY, u"bokehAnisotropy", 0.f, In::BOKEH, u"Anisotropy:").range(-0.999, 0.999)
        .localName(u"Bokeh anisotropy factor").tooltip(Tip::BOKEH_ANISOTROPY).controlIds({6900, 6901}),
};
// clang-format on

RegisteredClassDesc<Camera> cameraClass(TAMRIX_CAMERA_CLASS_ID, CAMERA_CLASS_ID, u"TamrixCam", u"Standard");

ParamBlockDesc2 cameraBlock({.name = u"TamrixCameraCd",
                             .localName = u"Tamrix Camera Paramblock",
                             .classDesc = &cameraClass,
                             .version = CAMERA_BLOCK_VERSION,
                             .rollouts = describeCameraRollouts()},
                            CAMERA_PARAMS);

} // namespace

} // namespace Tamrix
