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

/// The dialog ids of the controls that the rows bind, in the order of the rows.
enum CameraRowControl {
    IDC_TARGETED = 6640,
    IDC_SHOW_CONE = 6645,
    IDC_SHOW_HORIZON_LINE = 6649,
    IDC_TARGET_DISTANCE_EDIT = 6088,
    IDC_TARGET_DISTANCE_SPIN = 6643,
    IDC_ENABLE_CLIPPING = 6661,
    IDC_CLIPPING_NEAR_EDIT = 6653,
    IDC_CLIPPING_NEAR_SPIN = 6657,
    IDC_CLIPPING_FAR_EDIT = 6095,
    IDC_CLIPPING_FAR_SPIN = 6097,
    IDC_ENVIRO_NEAR_EDIT = 6665,
    IDC_ENVIRO_NEAR_SPIN = 6670,
    IDC_ENVIRO_FAR_EDIT = 6100,
    IDC_ENVIRO_FAR_SPIN = 6102,
    IDC_SHOW_ENVIRO_RANGES = 6261,
    IDC_PROJECTION = 6666,
    IDC_CYLINDRICAL_FOV_EDIT = 6671,
    IDC_CYLINDRICAL_FOV_SPIN = 6742,
    IDC_ENABLE_VR = 6675,
    IDC_VR_EYE_SEPARATION_EDIT = 6679,
    IDC_VR_EYE_SEPARATION_SPIN = 6683,
    IDC_VR_FRONT_OFFSET_EDIT = 6686,
    IDC_VR_FRONT_OFFSET_SPIN = 6689,
    IDC_VR_CONVERGE_AT_INFINITY = 6693,
    IDC_VR_CONVERGE_AT_FOCUS = 6696,
    IDC_VR_CONVERGE_AT_DISTANCE = 6701,
    IDC_VR_CONVERGENCE_DISTANCE_EDIT = 6706,
    IDC_VR_CONVERGENCE_DISTANCE_SPIN = 6711,
    IDC_FOV_SOURCE_ANGLE = 5286,
    IDC_FOV_SOURCE_FOCAL_LENGTH = 5289,
    IDC_FOV_EDIT = 5275,
    IDC_FOV_SPIN = 5277,
    IDC_ISO_EDIT = 6716,
    IDC_ISO_SPIN = 6720,
    IDC_ZOOM_FACTOR_EDIT = 6772,
    IDC_ZOOM_FACTOR_SPIN = 6776,
    IDC_FOCAL_LENGTH_EDIT = 5279,
    IDC_FOCAL_LENGTH_SPIN = 5281,
    IDC_F_STOP_EDIT = 6096,
    IDC_F_STOP_SPIN = 6098,
    IDC_SENSOR_WIDTH_EDIT = 6734,
    IDC_SENSOR_WIDTH_SPIN = 6738,
    IDC_SHUTTER_PARAM_SPEED = 5292,
    IDC_SHUTTER_PARAM_ANGLE = 5294,
    IDC_SHUTTER_PARAM_DURATION = 5296,
    IDC_SHUTTER_SPEED_EDIT = 6725,
    IDC_SHUTTER_SPEED_SPIN = 6730,
    IDC_SHUTTER_ANGLE_EDIT = 6744,
    IDC_SHUTTER_ANGLE_SPIN = 6749,
    IDC_MBLUR_DURATION_EDIT = 6754,
    IDC_MBLUR_DURATION_SPIN = 6759,
    IDC_SHUTTER_OFFSET_EDIT = 6764,
    IDC_SHUTTER_OFFSET_SPIN = 6768,
    IDC_SIMPLE_EXPOSURE_EDIT = 6697,
    IDC_SIMPLE_EXPOSURE_SPIN = 6702,
    IDC_OVERRIDE_TONE_MAPPING = 6707,
    IDC_ENABLE_TONE_MAPPING = 6712,
    IDC_HIGHLIGHT_COMPRESSION_EDIT = 6722,
    IDC_HIGHLIGHT_COMPRESSION_SPIN = 6727,
    IDC_WHITE_BALANCE_EDIT = 6731,
    IDC_WHITE_BALANCE_SPIN = 6735,
    IDC_CONTRAST_EDIT = 6739,
    IDC_CONTRAST_SPIN = 6743,
    IDC_SATURATION_EDIT = 6748,
    IDC_SATURATION_SPIN = 6753,
    IDC_FILMIC_HIGHLIGHTS_EDIT = 6758,
    IDC_FILMIC_HIGHLIGHTS_SPIN = 6763,
    IDC_FILMIC_SHADOWS_EDIT = 6767,
    IDC_FILMIC_SHADOWS_SPIN = 6771,
    IDC_VIGNETTE_EDIT = 6775,
    IDC_VIGNETTE_SPIN = 6779,
    IDC_OVERRIDE_LUT = 6782,
    IDC_ENABLE_LUT = 6785,
    IDC_LUT_OPACITY_EDIT = 6791,
    IDC_LUT_OPACITY_SPIN = 6794,
    IDC_OVERRIDE_BLOOM_GLARE = 6797,
    IDC_ENABLE_BLOOM_GLARE = 6800,
    IDC_BLOOM_INTENSITY_EDIT = 6818,
    IDC_BLOOM_INTENSITY_SPIN = 6820,
    IDC_GLARE_INTENSITY_EDIT = 6822,
    IDC_GLARE_INTENSITY_SPIN = 6823,
    IDC_BLOOM_GLARE_THRESHOLD_EDIT = 6825,
    IDC_BLOOM_GLARE_THRESHOLD_SPIN = 6827,
    IDC_BLOOM_GLARE_COLOR_INTENSITY_EDIT = 6829,
    IDC_BLOOM_GLARE_COLOR_INTENSITY_SPIN = 6831,
    IDC_BLOOM_GLARE_COLOR_SHIFT_EDIT = 6833,
    IDC_BLOOM_GLARE_COLOR_SHIFT_SPIN = 6835,
    IDC_GLARE_STREAK_COUNT_EDIT = 6837,
    IDC_GLARE_STREAK_COUNT_SPIN = 6839,
    IDC_GLARE_ROTATION_EDIT = 6841,
    IDC_GLARE_ROTATION_SPIN = 6843,
    IDC_GLARE_STREAK_BLUR_EDIT = 6802,
    IDC_GLARE_STREAK_BLUR_SPIN = 6804,
    IDC_OVERRIDE_SHARPENING = 6845,
    IDC_ENABLE_SHARPENING = 6847,
    IDC_SHARPENING_AMOUNT_EDIT = 6806,
    IDC_SHARPENING_AMOUNT_SPIN = 6808,
    IDC_SHARPENING_RADIUS_EDIT = 6810,
    IDC_SHARPENING_RADIUS_SPIN = 6812,
    IDC_BLURRING_RADIUS_EDIT = 6814,
    IDC_BLURRING_RADIUS_SPIN = 6816,
    IDC_ENABLE_CAMERA_MB = 6747,
    IDC_ENABLE_GEOMETRY_MB = 6721,
    IDC_ENABLE_DOF = 6726,
    IDC_OVERRIDE_FOCUS = 6752,
    IDC_FOCUS_SOURCE_DISTANCE = 6647,
    IDC_FOCUS_SOURCE_NODE = 6650,
    IDC_FOCUS_DISTANCE_EDIT = 6757,
    IDC_FOCUS_DISTANCE_SPIN = 6762,
    IDC_OVERRIDE_BOKEH = 6654,
    IDC_BOKEH_TYPE_CIRCULAR = 6658,
    IDC_BOKEH_TYPE_BLADED = 6662,
    IDC_BOKEH_TYPE_IMAGE = 6684,
    IDC_BOKEH_BLADE_COUNT_EDIT = 6667,
    IDC_BOKEH_BLADE_COUNT_SPIN = 6672,
    IDC_BOKEH_ROTATION_EDIT = 6676,
    IDC_BOKEH_ROTATION_SPIN = 6680,
    IDC_BOKEH_MAP = 6690,
    IDC_AUTO_VERTICAL_TILT = 6855,
    IDC_VERTICAL_TILT_EDIT = 6857,
    IDC_VERTICAL_TILT_SPIN = 6859,
    IDC_VERTICAL_SHIFT_EDIT = 6677,
    IDC_VERTICAL_SHIFT_SPIN = 6681,
    IDC_HORIZONTAL_TILT_EDIT = 6698,
    IDC_HORIZONTAL_TILT_SPIN = 6703,
    IDC_HORIZONTAL_SHIFT_EDIT = 6708,
    IDC_HORIZONTAL_SHIFT_SPIN = 6713,
    IDC_DISTORTION_TYPE_AMOUNT = 6848,
    IDC_DISTORTION_TYPE_IMAGE = 6849,
    IDC_DISTORTION_AMOUNT_EDIT = 6850,
    IDC_DISTORTION_AMOUNT_SPIN = 6851,
    IDC_DISTORTION_MAP = 6853,
    IDC_ICON_SIZE_EDIT = 6862,
    IDC_ICON_SIZE_SPIN = 6865,
    IDC_ORTHO_VIEW_SIZE_EDIT = 6111,
    IDC_ORTHO_VIEW_SIZE_SPIN = 6868,
    IDC_EXPOSURE_SOURCE_GLOBAL = 5290,
    IDC_EXPOSURE_SOURCE_SIMPLE = 6866,
    IDC_EXPOSURE_SOURCE_PHOTOGRAPHIC = 5287,
    IDC_OVERRIDE_VISIBILITY = 6874,
    IDC_USE_LEGACY_TILT_SHIFT = 6856,
    IDC_SHOW_CLIP_RANGE = 6262,
    IDC_BOKEH_MAP_AFFECTS_EXPOSURE = 6895,
    IDC_BOKEH_CENTER_BIAS_EDIT = 6896,
    IDC_BOKEH_CENTER_BIAS_SPIN = 6897,
    IDC_BOKEH_VIGNETTING_EDIT = 6898,
    IDC_BOKEH_VIGNETTING_SPIN = 6899,
    IDC_BOKEH_ANISOTROPY_EDIT = 6900,
    IDC_BOKEH_ANISOTROPY_SPIN = 6901,
};

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow CAMERA_PARAMS[] = {
    switchRow(Param::TARGETED, u"targeted", true, In::DISPLAY, u"Targeted").resetDefault().accessor(&accessor)
        .localName(u"Targetted").controlIds({IDC_TARGETED}),
    intParam(Param::SHOW_CONE, u"showCone", int(ConeDisplay::WHEN_SELECTED)).animatable().range(0, 2)
        .comboBox(In::DISPLAY, {{u"Always", int(ConeDisplay::ALWAYS)},
                                {u"When selected", int(ConeDisplay::WHEN_SELECTED)},
                                {u"Never", int(ConeDisplay::NEVER)}})
        .caption(u"Show cone:").localName(u"Show cone in viewport").controlIds({IDC_SHOW_CONE}),
    switchRow(Param::SHOW_HORIZON_LINE, u"showHorizonLine", false, In::DISPLAY, u"Horizon line")
        .localName(u"Show horizon line in viewport").controlIds({IDC_SHOW_HORIZON_LINE}),
    distanceRow(Param::TARGET_DISTANCE, u"targetDistance", 100.f, 1e-4, In::DISPLAY, u"Target distance:")
        .localName(u"Target distance").controlIds({IDC_TARGET_DISTANCE_EDIT, IDC_TARGET_DISTANCE_SPIN}),

    switchRow(Param::ENABLE_CLIPPING, u"enableClipping", false, In::ENVIRONMENT, u"Enable")
        .localName(u"Use clipping distances").tooltip(Tip::ENABLE_CLIPPING).controlIds({IDC_ENABLE_CLIPPING}),
    distanceRow(Param::CLIPPING_NEAR, u"clippingNear", 0.f, 0, In::ENVIRONMENT, u"Near:")
        .localName(u"Near clipping distance").tooltip(Tip::CLIPPING_NEAR)
        .controlIds({IDC_CLIPPING_NEAR_EDIT, IDC_CLIPPING_NEAR_SPIN}),
    distanceRow(Param::CLIPPING_FAR, u"clippingFar", 10000.f, 1e-4, In::ENVIRONMENT, u"Far:")
        .localName(u"Far clipping distance").tooltip(Tip::CLIPPING_FAR)
        .controlIds({IDC_CLIPPING_FAR_EDIT, IDC_CLIPPING_FAR_SPIN}),
    distanceRow(Param::ENVIRO_NEAR, u"enviroNear", 0.f, 0, In::ENVIRONMENT, u"Near:")
        .localName(u"Near environment distance").tooltip(Tip::ENVIRO_RANGE)
        .controlIds({IDC_ENVIRO_NEAR_EDIT, IDC_ENVIRO_NEAR_SPIN}),
    distanceRow(Param::ENVIRO_FAR, u"enviroFar", 10000.f, 1e-4, In::ENVIRONMENT, u"Far:")
        .localName(u"Far environment distance").tooltip(Tip::ENVIRO_RANGE)
        .controlIds({IDC_ENVIRO_FAR_EDIT, IDC_ENVIRO_FAR_SPIN}),
    switchRow(Param::SHOW_ENVIRO_RANGES, u"showEnviroRanges", false, In::ENVIRONMENT, u"Show in viewport")
        .localName(u"Show environment ranges in viewport").controlIds({IDC_SHOW_ENVIRO_RANGES}),

    intParam(Param::PROJECTION, u"projection", int(ProjectionType::PERSPECTIVE)).animatable().range(0, 4)
        .comboBox(In::PROJECTION, {{u"Orthographic", int(ProjectionType::ORTHOGRAPHIC)},
                                   {u"Perspective", int(ProjectionType::PERSPECTIVE)},
                                   {u"Spherical 360°", int(ProjectionType::SPHERICAL)},
                                   {u"Cylindrical 360°", int(ProjectionType::CYLINDRICAL)},
                                   {u"Cube map 360°", int(ProjectionType::CUBEMAP)}})
        .caption(u"Type:").accessor(&accessor).localName(u"Projection type").tooltip(Tip::PROJECTION)
        .controlIds({IDC_PROJECTION}),
    angleRow(Param::CYLINDRICAL_FOV, u"cylindricalFov", 90.f, 1e-4, 179, In::PROJECTION, u"Vertical FOV [°]:")
        .localName(u"Cylindrical camera vertical FOV").controlIds({IDC_CYLINDRICAL_FOV_EDIT, IDC_CYLINDRICAL_FOV_SPIN}),
    switchRow(Param::ENABLE_VR, u"enableVr", false, In::PROJECTION, u"Enable").localName(u"Enable Spherical VR")
        .tooltip(Tip::ENABLE_VR).controlIds({IDC_ENABLE_VR}),
    eyeSeparationRow(Param::VR_EYE_SEPARATION, In::PROJECTION)
        .controlIds({IDC_VR_EYE_SEPARATION_EDIT, IDC_VR_EYE_SEPARATION_SPIN}),
    frontOffsetRow(Param::VR_FRONT_OFFSET, In::PROJECTION)
        .controlIds({IDC_VR_FRONT_OFFSET_EDIT, IDC_VR_FRONT_OFFSET_SPIN}),
    convergenceSourceRow(Param::VR_CONVERGENCE_SOURCE, In::PROJECTION)
        .controlIds({IDC_VR_CONVERGE_AT_INFINITY, IDC_VR_CONVERGE_AT_FOCUS, IDC_VR_CONVERGE_AT_DISTANCE}),
    convergenceDistanceRow(Param::VR_CONVERGENCE_DISTANCE, In::PROJECTION)
        .controlIds({IDC_VR_CONVERGENCE_DISTANCE_EDIT, IDC_VR_CONVERGENCE_DISTANCE_SPIN}),

    radioRow<FovSource>(Param::FOV_SOURCE, u"fovSource", In::PHOTOGRAPHIC,
                        {{FovSource::ANGLE, u"Field of View:"}, {FovSource::FOCAL_LENGTH, u"Focal l. [mm]:"}})
        .localName(u"FOV computation method").controlIds({IDC_FOV_SOURCE_ANGLE, IDC_FOV_SOURCE_FOCAL_LENGTH}),
    angleRow(Param::FOV, u"fov", 45.f, 1, 179, In::PHOTOGRAPHIC).accessor(&accessor).localName(u"Direct FOV input")
        .tooltip(Tip::FOV).controlIds({IDC_FOV_EDIT, IDC_FOV_SPIN}),
    floatRow(Param::ISO, u"iso", 100.f, In::PHOTOGRAPHIC, u"ISO:").range(1e-5, ENDLESS).localName(u"ISO")
        .tooltip(Tip::ISO).controlIds({IDC_ISO_EDIT, IDC_ISO_SPIN}),
    floatRow(Param::ZOOM_FACTOR, u"zoomFactor", 1.f, In::PHOTOGRAPHIC, u"Zoom factor:").range(0.01, 100)
        .localName(u"Zoom factor").tooltip(Tip::ZOOM_FACTOR).controlIds({IDC_ZOOM_FACTOR_EDIT, IDC_ZOOM_FACTOR_SPIN}),
    floatRow(Param::FOCAL_LENGTH, u"focalLength", 43.455841f, In::PHOTOGRAPHIC, {}).range(1e-6, 99999)
        .accessor(&accessor).localName(u"Focal length").controlIds({IDC_FOCAL_LENGTH_EDIT, IDC_FOCAL_LENGTH_SPIN}),
    floatRow(Param::F_STOP, u"fStop", 16.f, In::PHOTOGRAPHIC, u"F-stop:").range(0.01, 50).tooltip(Tip::F_STOP)
        .controlIds({IDC_F_STOP_EDIT, IDC_F_STOP_SPIN}),
    floatRow(Param::SENSOR_WIDTH, u"sensorWidth", 36.f, In::PHOTOGRAPHIC, u"Film width [mm]:").range(0.001, 999999)
        .accessor(&accessor).tooltip(Tip::SENSOR_WIDTH).controlIds({IDC_SENSOR_WIDTH_EDIT, IDC_SENSOR_WIDTH_SPIN}),
    radioRow<ShutterParam>(Param::SHUTTER_PARAM, u"shutterParam", In::PHOTOGRAPHIC,
                           {{ShutterParam::SPEED, u"Shutter speed:"},
                            {ShutterParam::ANGLE, u"Shutter angle:"},
                            {ShutterParam::DURATION, u"MBlur duration:"}})
        .localName(u"Shutter parameter").tooltip(Tip::SHUTTER_PARAM)
        .controlIds({IDC_SHUTTER_PARAM_SPEED, IDC_SHUTTER_PARAM_ANGLE, IDC_SHUTTER_PARAM_DURATION}),
    floatRow(Param::SHUTTER_SPEED, u"shutterSpeed", 50.f, In::PHOTOGRAPHIC, {}).range(0.001, 99999).accessor(&accessor)
        .tooltip(Tip::SHUTTER_SPEED).controlIds({IDC_SHUTTER_SPEED_EDIT, IDC_SHUTTER_SPEED_SPIN}),
    angleRow(Param::SHUTTER_ANGLE, u"shutterAngle", 180.f, 0.001, 99999, In::PHOTOGRAPHIC).accessor(&accessor)
        .localName(u"Shutter angle").tooltip(Tip::SHUTTER_ANGLE)
        .controlIds({IDC_SHUTTER_ANGLE_EDIT, IDC_SHUTTER_ANGLE_SPIN}),
    floatRow(Param::MBLUR_DURATION, u"mblurDuration", 0.5f, In::PHOTOGRAPHIC, {}).range(0.001, 99999)
        .accessor(&accessor).localName(u"Motion blur duration").tooltip(Tip::MBLUR_DURATION)
        .controlIds({IDC_MBLUR_DURATION_EDIT, IDC_MBLUR_DURATION_SPIN}),
    floatRow(Param::SHUTTER_OFFSET, u"shutterOffset", 0.f, In::PHOTOGRAPHIC, u"Shutter offset:").range(-1, 1)
        .localName(u"Shutter offset").tooltip(Tip::SHUTTER_OFFSET)
        .controlIds({IDC_SHUTTER_OFFSET_EDIT, IDC_SHUTTER_OFFSET_SPIN}),
    obsoleteParam(22, TYPE_BOOL),
    floatRow(Param::SIMPLE_EXPOSURE, u"simpleExposure", 0.f, In::PHOTOGRAPHIC, {}).range(-20, 20)
        .localName(u"Exposure (EV)").controlIds({IDC_SIMPLE_EXPOSURE_EDIT, IDC_SIMPLE_EXPOSURE_SPIN}),

    switchRow(Param::OVERRIDE_TONE_MAPPING, u"overrideToneMapping", false, In::TONE_MAPPING, u"Override")
        .localName(u"Enable camera-specific tonemapping").tooltip(Tip::OVERRIDE_TONE_MAPPING)
        .controlIds({IDC_OVERRIDE_TONE_MAPPING}),
    switchRow(Param::ENABLE_TONE_MAPPING, u"enableToneMapping", true, In::TONE_MAPPING, u"On")
        .localName(u"Use tonemapping").controlIds({IDC_ENABLE_TONE_MAPPING}),
    floatRow(Param::HIGHLIGHT_COMPRESSION, u"highlightCompression", 1.f, In::TONE_MAPPING, u"Highlight compress:")
        .range(0.01, 999).localName(u"Highlight compression").tooltip(Tip::HIGHLIGHT_COMPRESSION)
        .controlIds({IDC_HIGHLIGHT_COMPRESSION_EDIT, IDC_HIGHLIGHT_COMPRESSION_SPIN}),
    colorRow(Param::COLOR_TINT, u"colorTint", {1.f, 1.f, 1.f}, In::TONE_MAPPING, u"Color tint:")
        .localName(u"Color tint").tooltip(Tip::COLOR_TINT).controlIds({IDC_COLOR_TINT}),
    floatRow(Param::WHITE_BALANCE, u"whiteBalance", 6500.f, In::TONE_MAPPING, u"White balance [K]:").range(2000, 99999)
        .localName(u"White balance").tooltip(Tip::WHITE_BALANCE)
        .controlIds({IDC_WHITE_BALANCE_EDIT, IDC_WHITE_BALANCE_SPIN}),
    floatRow(Param::CONTRAST, u"contrast", 1.f, In::TONE_MAPPING, u"Contrast:").range(0, 99).localName(u"Constrast")
        .tooltip(Tip::CONTRAST).controlIds({IDC_CONTRAST_EDIT, IDC_CONTRAST_SPIN}),
    floatRow(Param::SATURATION, u"saturation", 0.f, In::TONE_MAPPING, u"Saturation:").range(-1, 1)
        .localName(u"Saturation").tooltip(Tip::SATURATION).controlIds({IDC_SATURATION_EDIT, IDC_SATURATION_SPIN}),
    floatRow(Param::FILMIC_HIGHLIGHTS, u"filmicHighlights", 0.f, In::TONE_MAPPING, u"Filmic Highlights:").range(0, 1)
        .localName(u"Filmic highlights").tooltip(Tip::FILMIC_HIGHLIGHTS)
        .controlIds({IDC_FILMIC_HIGHLIGHTS_EDIT, IDC_FILMIC_HIGHLIGHTS_SPIN}),
    floatRow(Param::FILMIC_SHADOWS, u"filmicShadows", 0.f, In::TONE_MAPPING, u"Filmic Shadows:").range(0, 1)
        .localName(u"Filmic shadows").tooltip(Tip::FILMIC_SHADOWS)
        .controlIds({IDC_FILMIC_SHADOWS_EDIT, IDC_FILMIC_SHADOWS_SPIN}),
    floatRow(Param::VIGNETTE, u"vignette", 0.f, In::TONE_MAPPING, u"Vignette:").range(0, 10).localName(u"Vignette")
        .tooltip(Tip::VIGNETTE).controlIds({IDC_VIGNETTE_EDIT, IDC_VIGNETTE_SPIN}),
    switchRow(Param::OVERRIDE_LUT, u"overrideLut", false, In::TONE_MAPPING, u"Override")
        .localName(u"Enable camera-specific LUT").tooltip(Tip::OVERRIDE_LUT).controlIds({IDC_OVERRIDE_LUT}),
    switchRow(Param::ENABLE_LUT, u"enableLut", true, In::TONE_MAPPING, u"On").localName(u"Use LUT")
        .controlIds({IDC_ENABLE_LUT}),
    fileParam(Param::LUT_FILENAME, u"lutFilename", MaxSDK::AssetManagement::kExternalLink).animatable()
        .fileOpenButton(In::TONE_MAPPING, IDC_LUT_FILE, u"LUT files (*.cube, *.3dl) | *.cube; *.3dl|")
        .accessor(&accessor).localName(u"Path to the LUT file"),
    floatRow(Param::LUT_OPACITY, u"lutOpacity", 1.f, In::TONE_MAPPING, u"Opacity:").range(0, 1)
        .localName(u"LUT opacity").tooltip(Tip::LUT_OPACITY).controlIds({IDC_LUT_OPACITY_EDIT, IDC_LUT_OPACITY_SPIN}),

    switchRow(Param::OVERRIDE_BLOOM_GLARE, u"overrideBloomGlare", false, In::POSTPROCESS, u"Override")
        .localName(u"Enable camera-specific bloom and glare").tooltip(Tip::OVERRIDE_BLOOM_GLARE)
        .controlIds({IDC_OVERRIDE_BLOOM_GLARE}),
    switchRow(Param::ENABLE_BLOOM_GLARE, u"enableBloomGlare", true, In::POSTPROCESS, u"On")
        .localName(u"Use bloom and glare").controlIds({IDC_ENABLE_BLOOM_GLARE}),
    floatRow(Param::BLOOM_INTENSITY, u"bloomIntensity", 1.f, In::POSTPROCESS, u"Bloom intensity:").range(0, 100000)
        .localName(u"Bloom intensity").tooltip(Tip::BLOOM_INTENSITY)
        .controlIds({IDC_BLOOM_INTENSITY_EDIT, IDC_BLOOM_INTENSITY_SPIN}),
    floatRow(Param::GLARE_INTENSITY, u"glareIntensity", 1.f, In::POSTPROCESS, u"Glare intensity:").range(0, 100000)
        .localName(u"Glare intensity").tooltip(Tip::GLARE_INTENSITY)
        .controlIds({IDC_GLARE_INTENSITY_EDIT, IDC_GLARE_INTENSITY_SPIN}),
    floatRow(Param::BLOOM_GLARE_THRESHOLD, u"bloomGlareThreshold", 1.f, In::POSTPROCESS, u"Threshold:").range(0, 100000)
        .localName(u"Bloom and glare threshold").tooltip(Tip::BLOOM_GLARE_THRESHOLD)
        .controlIds({IDC_BLOOM_GLARE_THRESHOLD_EDIT, IDC_BLOOM_GLARE_THRESHOLD_SPIN}),
    floatRow(Param::BLOOM_GLARE_COLOR_INTENSITY, u"bloomGlareColorIntensity", 0.3f, In::POSTPROCESS,
             u"Color intensity:")
        .range(0, 1).localName(u"Bloom and glare color intensity").tooltip(Tip::BLOOM_GLARE_COLOR_INTENSITY)
        .controlIds({IDC_BLOOM_GLARE_COLOR_INTENSITY_EDIT, IDC_BLOOM_GLARE_COLOR_INTENSITY_SPIN}),
    floatRow(Param::BLOOM_GLARE_COLOR_SHIFT, u"bloomGlareColorShift", 0.5f, In::POSTPROCESS, u"Color shift:")
        .range(0, 1).localName(u"Bloom and glare color shift").tooltip(Tip::BLOOM_GLARE_COLOR_SHIFT)
        .controlIds({IDC_BLOOM_GLARE_COLOR_SHIFT_EDIT, IDC_BLOOM_GLARE_COLOR_SHIFT_SPIN}),
    intRow(Param::GLARE_STREAK_COUNT, u"glareStreakCount", 3, In::POSTPROCESS, u"Streak count:")
        .range(1, 8).localName(u"Glare streak count").tooltip(Tip::GLARE_STREAK_COUNT)
        .controlIds({IDC_GLARE_STREAK_COUNT_EDIT, IDC_GLARE_STREAK_COUNT_SPIN}),
    angleRow(Param::GLARE_ROTATION, u"glareRotation", 15.f, -ENDLESS, ENDLESS, In::POSTPROCESS, u"Rotation [°]:")
        .localName(u"Glare rotation").tooltip(Tip::GLARE_ROTATION)
        .controlIds({IDC_GLARE_ROTATION_EDIT, IDC_GLARE_ROTATION_SPIN}),
    floatRow(Param::GLARE_STREAK_BLUR, u"glareStreakBlur", 0.2f, In::POSTPROCESS, u"Streak blur:").range(0, 1)
        .localName(u"Glare streak blur").tooltip(Tip::GLARE_STREAK_BLUR)
        .controlIds({IDC_GLARE_STREAK_BLUR_EDIT, IDC_GLARE_STREAK_BLUR_SPIN}),
    switchRow(Param::OVERRIDE_SHARPENING, u"overrideSharpening", false, In::POSTPROCESS, u"Override")
        .localName(u"Enable camera-specific sharpening parameters").tooltip(Tip::OVERRIDE_SHARPENING)
        .controlIds({IDC_OVERRIDE_SHARPENING}),
    switchRow(Param::ENABLE_SHARPENING, u"enableSharpening", true, In::POSTPROCESS, u"On").localName(u"Use sharpening")
        .controlIds({IDC_ENABLE_SHARPENING}),
    floatRow(Param::SHARPENING_AMOUNT, u"sharpeningAmount", 1.f, In::POSTPROCESS, u"Sharpen amount:").range(0, 10)
        .localName(u"Sharpening amount").tooltip(Tip::SHARPENING_AMOUNT)
        .controlIds({IDC_SHARPENING_AMOUNT_EDIT, IDC_SHARPENING_AMOUNT_SPIN}),
    floatRow(Param::SHARPENING_RADIUS, u"sharpeningRadius", 0.5f, In::POSTPROCESS, u"Sharpen radius:").range(0, 50)
        .localName(u"Sharpening radius").tooltip(Tip::SHARPENING_RADIUS)
        .controlIds({IDC_SHARPENING_RADIUS_EDIT, IDC_SHARPENING_RADIUS_SPIN}),
    floatRow(Param::BLURRING_RADIUS, u"blurringRadius", 1.33f, In::POSTPROCESS, u"Blur radius:").range(0, 50)
        .localName(u"Blurring radius").tooltip(Tip::BLURRING_RADIUS)
        .controlIds({IDC_BLURRING_RADIUS_EDIT, IDC_BLURRING_RADIUS_SPIN}),

    switchRow(Param::ENABLE_CAMERA_MB, u"enableCameraMb", false, In::DOF_MB, u"Camera").accessor(&accessor)
        .localName(u"Enable Camera Motion Blur").tooltip(Tip::CAMERA_MB).controlIds({IDC_ENABLE_CAMERA_MB}),
    switchRow(Param::ENABLE_GEOMETRY_MB, u"enableGeometryMb", false, In::DOF_MB, u"Geometry").accessor(&accessor)
        .localName(u"Enable Geometry Motion Blur").tooltip(Tip::GEOMETRY_MB).controlIds({IDC_ENABLE_GEOMETRY_MB}),
    switchRow(Param::ENABLE_DOF, u"enableDof", false, In::DOF_MB, u"Enable").accessor(&accessor)
        .localName(u"Enable Depth of Field").controlIds({IDC_ENABLE_DOF}),
    switchRow(Param::OVERRIDE_FOCUS, u"overrideFocusDistance", false, In::DOF_MB, u"Override focus")
        .localName(u"useOverrideFocus").tooltip(Tip::OVERRIDE_FOCUS).controlIds({IDC_OVERRIDE_FOCUS}),
    radioRow<FocusSource>(Param::FOCUS_SOURCE, u"dofOverrideSource", In::DOF_MB,
                          {{FocusSource::DISTANCE, u"Value:"}, {FocusSource::NODE, u"Object:"}})
        .localName(u"DOF override mode").controlIds({IDC_FOCUS_SOURCE_DISTANCE, IDC_FOCUS_SOURCE_NODE}),
    worldParam(Param::FOCUS_DISTANCE, u"dofOverrideFocusDistance", 100.f).animatable().range(0.001, ENDLESS)
        .spinner(In::DOF_MB).localName(u"overrideFocusDistance")
        .controlIds({IDC_FOCUS_DISTANCE_EDIT, IDC_FOCUS_DISTANCE_SPIN}),
    nodeParam(Param::FOCUS_NODE, u"dofOverrideFocusNode").pickNodeButton(In::DOF_MB, IDC_FOCUS_NODE)
        .localName(u"Node specifying DOF focal point").tooltip(Tip::FOCUS_NODE),

    switchRow(Param::OVERRIDE_BOKEH, u"overrideBokeh", false, In::BOKEH, u"Override")
        .localName(u"Use camera-specific bokeh").tooltip(Tip::OVERRIDE_BOKEH).controlIds({IDC_OVERRIDE_BOKEH}),
    radioRow<BokehShape>(Param::BOKEH_TYPE, u"bokehType", In::BOKEH,
                         {{BokehShape::CIRCULAR, u"Circular"},
                          {BokehShape::BLADED, u"Bladed:"},
                          {BokehShape::IMAGE, u"Custom:"}})
        .localName(u"Bokeh shape").tooltip(Tip::BOKEH_TYPE)
        .controlIds({IDC_BOKEH_TYPE_CIRCULAR, IDC_BOKEH_TYPE_BLADED, IDC_BOKEH_TYPE_IMAGE}),
    intRow(Param::BOKEH_BLADE_COUNT, u"bokehBladeCount", 6, In::BOKEH, u"Blade count:").range(3, 128)
        .localName(u"Bokeh blade count").tooltip(Tip::BOKEH_BLADE_COUNT)
        .controlIds({IDC_BOKEH_BLADE_COUNT_EDIT, IDC_BOKEH_BLADE_COUNT_SPIN}),
    angleRow(Param::BOKEH_ROTATION, u"bokehRotation", 0.f, -ENDLESS, ENDLESS, In::BOKEH, u"Rotation [deg]:")
        .localName(u"Bokeh rotation").tooltip(Tip::BOKEH_ROTATION)
        .controlIds({IDC_BOKEH_ROTATION_EDIT, IDC_BOKEH_ROTATION_SPIN}),
    texmapParam(Param::BOKEH_MAP, u"bokehMap").subAnim().texmapButton(In::BOKEH).localName(u"Bokeh custom texmap")
        .tooltip(Tip::BOKEH_MAP).controlIds({IDC_BOKEH_MAP}),

    switchRow(Param::AUTO_VERTICAL_TILT, u"autoVerticalTilt", false, In::TILT_SHIFT, u"Automatic vertical tilt")
        .localName(u"Automatic vertical tilt").tooltip(Tip::AUTO_VERTICAL_TILT).controlIds({IDC_AUTO_VERTICAL_TILT}),
    floatRow(Param::VERTICAL_TILT, u"verticalTilt", 0.f, In::TILT_SHIFT, u"Tilt:").range(-100, 100)
        .localName(u"Vertical tilt").controlIds({IDC_VERTICAL_TILT_EDIT, IDC_VERTICAL_TILT_SPIN}),
    floatRow(Param::VERTICAL_SHIFT, u"verticalShift", 0.f, In::TILT_SHIFT, u"Shift:").range(-100, 100)
        .localName(u"Vertical shift").controlIds({IDC_VERTICAL_SHIFT_EDIT, IDC_VERTICAL_SHIFT_SPIN}),
    floatRow(Param::HORIZONTAL_TILT, u"horizontalTilt", 0.f, In::TILT_SHIFT, u"Tilt:").range(-100, 100)
        .localName(u"Horizontal tilt").controlIds({IDC_HORIZONTAL_TILT_EDIT, IDC_HORIZONTAL_TILT_SPIN}),
    floatRow(Param::HORIZONTAL_SHIFT, u"horizontalShift", 0.f, In::TILT_SHIFT, u"Shift:").range(-100, 100)
        .localName(u"Horizontal shift").controlIds({IDC_HORIZONTAL_SHIFT_EDIT, IDC_HORIZONTAL_SHIFT_SPIN}),

    radioRow<DistortionKind>(Param::DISTORTION_TYPE, u"distortionType", In::DISTORTION,
                             {{DistortionKind::AMOUNT, u"Cubic"}, {DistortionKind::IMAGE, u"Texture:"}})
        .localName(u"Distortion type").controlIds({IDC_DISTORTION_TYPE_AMOUNT, IDC_DISTORTION_TYPE_IMAGE}),
    floatRow(Param::DISTORTION_AMOUNT, u"distortionAmount", 0.f, In::DISTORTION, u"Amount:").range(-1000, 1000)
        .localName(u"Distortion amount").tooltip(Tip::DISTORTION_AMOUNT)
        .controlIds({IDC_DISTORTION_AMOUNT_EDIT, IDC_DISTORTION_AMOUNT_SPIN}),
    texmapParam(Param::DISTORTION_MAP, u"distortionMap").subAnim().texmapButton(In::DISTORTION)
        .localName(u"Distortion texture").tooltip(Tip::DISTORTION_MAP).controlIds({IDC_DISTORTION_MAP}),

    floatRow(Param::ICON_SIZE, u"iconSize", 1.f, In::DISPLAY, u"Icon size:").range(0.1, 10)
        .localName(u"Camera icon size").controlIds({IDC_ICON_SIZE_EDIT, IDC_ICON_SIZE_SPIN}),
    worldRow(Param::ORTHO_VIEW_SIZE, u"orthoViewSize", 100.f, In::PROJECTION, u"Ortho view size:")
        .range(1e-4, ENDLESS).localName(u"View ortho size").tooltip(Tip::ORTHO_VIEW_SIZE)
        .controlIds({IDC_ORTHO_VIEW_SIZE_EDIT, IDC_ORTHO_VIEW_SIZE_SPIN}),
    radioRow<ExposureSource>(Param::EXPOSURE_SOURCE, u"exposureSource", In::PHOTOGRAPHIC,
                             {{ExposureSource::GLOBAL, u"Use global exposure"},
                              {ExposureSource::SIMPLE, u"Use simple (EV):"},
                              {ExposureSource::PHOTOGRAPHIC, u"Use photographic (ISO)"}})
        .accessor(&accessor).localName(u"Exposure source").tooltip(Tip::EXPOSURE_SOURCE)
        .controlIds({IDC_EXPOSURE_SOURCE_GLOBAL, IDC_EXPOSURE_SOURCE_SIMPLE, IDC_EXPOSURE_SOURCE_PHOTOGRAPHIC}),
    switchRow(Param::OVERRIDE_VISIBILITY, u"overrideVisibility", false, In::PHOTOGRAPHIC,
              u"Enable include/exclude list")
        .accessor(&accessor).localName(u"Visibility override").tooltip(Tip::OVERRIDE_VISIBILITY)
        .controlIds({IDC_OVERRIDE_VISIBILITY}),
    nodeParam(Param::EXCLUDE_LIST, u"excludeList").table().resetDefault().accessor(&accessor)
        .localName(u"Exclude list"),
    boolParam(Param::EXCLUDE_LIST_INCLUDE_MODE, u"excludeListIncludeMod").animatable().resetDefault()
        .accessor(&accessor).localName(u"Enable exclude list"),
    switchRow(Param::USE_LEGACY_TILT_SHIFT, u"useLegacyTiltShift", false, In::TILT_SHIFT,
              u"Use legacy (1.7) tilt & shift")
        .localName(u"Use legacy tilt & shift").tooltip(Tip::LEGACY_TILT_SHIFT).controlIds({IDC_USE_LEGACY_TILT_SHIFT}),
    boolParam(Param::SHOW_LEGACY_UI, u"showLegacyUi").invisible().localName(u"Show legacy UI"),
    switchRow(Param::SHOW_CLIP_RANGE, u"showClipRange", false, In::ENVIRONMENT, u"Show in viewport")
        .localName(u"Show legacy UI").controlIds({IDC_SHOW_CLIP_RANGE}),

    switchRow(Param::BOKEH_MAP_AFFECTS_EXPOSURE, u"bokehMapAffectsExposure", false, In::BOKEH, u"Affect exposure")
        .localName(u"Bokeh custom textmap affects exposure").tooltip(Tip::BOKEH_MAP_AFFECTS_EXPOSURE)
        .controlIds({IDC_BOKEH_MAP_AFFECTS_EXPOSURE}),
    floatRow(Param::BOKEH_CENTER_BIAS, u"bokehCenterBias", 0.f, In::BOKEH, u"Center bias:").range(-5, 5)
        .localName(u"Bokeh center bias (ring effect)").tooltip(Tip::BOKEH_CENTER_BIAS)
        .controlIds({IDC_BOKEH_CENTER_BIAS_EDIT, IDC_BOKEH_CENTER_BIAS_SPIN}),
    floatRow(Param::BOKEH_VIGNETTING, u"bokehVignetting", 0.f, In::BOKEH, u"Vignetting:").range(-3, 3)
        .localName(u"Bokeh optical vignetting (cat eye)").tooltip(Tip::BOKEH_VIGNETTING)
        .controlIds({IDC_BOKEH_VIGNETTING_EDIT, IDC_BOKEH_VIGNETTING_SPIN}),
    floatRow(Param::BOKEH_ANISOTROPY, u"bokehAnisotropy", 0.f, In::BOKEH, u"Anisotropy:").range(-0.999, 0.999)
        .localName(u"Bokeh anisotropy factor").tooltip(Tip::BOKEH_ANISOTROPY)
        .controlIds({IDC_BOKEH_ANISOTROPY_EDIT, IDC_BOKEH_ANISOTROPY_SPIN}),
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
