#include "tamrixmaxutils/cameramod/params.h"

#include "tamrixmaxutils/cameracommon/commonparams.h"
#include "tamrixmaxutils/cameramod/cameramod.h"
#include "tamrixmaxutils/cameramod/oldversions.h"
#include "tamrixmaxutils/cameramod/rollouts.h"
#include "tamrixmaxutils/framework/classdescs.h"

namespace Tamrix {

namespace {

namespace Tip = CameraTooltip;
using Param = CameraModParam;
using In = CameraModRollout;

/// The dialog ids of the controls that the rows bind, in the order of the rows.
enum CameraModRowControl {
    IDC_TYPE_OVERRIDE = 5149,
    IDC_USE_TYPE_OVERRIDE = 5150,
    IDC_F_STOP_EDIT = 5143,
    IDC_F_STOP_SPIN = 5144,
    IDC_SENSOR_WIDTH_EDIT = 5139,
    IDC_SENSOR_WIDTH_SPIN = 5141,
    IDC_ISO_EDIT = 5145,
    IDC_ISO_SPIN = 5146,
    IDC_USE_OVERRIDE_FOCUS = 5151,
    IDC_FOCUS_DISTANCE_EDIT = 5147,
    IDC_FOCUS_DISTANCE_SPIN = 5148,
    IDC_SHUTTER_SPEED_EDIT = 5152,
    IDC_SHUTTER_SPEED_SPIN = 5153,
    IDC_CYLINDER_HEIGHT_EDIT = 5140,
    IDC_CYLINDER_HEIGHT_SPIN = 5142,
    IDC_HIGHLIGHT_COMPRESSION_EDIT = 5974,
    IDC_HIGHLIGHT_COMPRESSION_SPIN = 5801,
    IDC_CONTRAST_EDIT = 5806,
    IDC_CONTRAST_SPIN = 5159,
    IDC_WHITE_BALANCE_EDIT = 5805,
    IDC_WHITE_BALANCE_SPIN = 5828,
    IDC_SIMPLE_EXPOSURE_EDIT = 5842,
    IDC_SIMPLE_EXPOSURE_SPIN = 5803,
    IDC_COLOR_TINT = 5987,
    IDC_OVERRIDE_TONE_MAPPING = 5982,
    IDC_OVERRIDE_DOF_OFF = 5976,
    IDC_OVERRIDE_SIMPLE_EXPOSURE = 5985,
    IDC_ENABLE_VR = 6215,
    IDC_VR_EYE_SEPARATION_EDIT = 6332,
    IDC_VR_EYE_SEPARATION_SPIN = 6216,
    IDC_VR_FRONT_OFFSET_EDIT = 6333,
    IDC_VR_FRONT_OFFSET_SPIN = 6217,
    IDC_VR_CONVERGENCE_DISTANCE_EDIT = 6334,
    IDC_VR_CONVERGENCE_DISTANCE_SPIN = 6218,
    IDC_VR_CONVERGE_AT_INFINITY = 6337,
    IDC_VR_CONVERGE_AT_FOCUS = 6253,
    IDC_VR_CONVERGE_AT_DISTANCE = 6254,
    IDC_SATURATION_EDIT = 6255,
    IDC_SATURATION_SPIN = 6219,
    IDC_FILMIC_HIGHLIGHTS_EDIT = 6089,
    IDC_FILMIC_HIGHLIGHTS_SPIN = 6086,
    IDC_FILMIC_SHADOWS_EDIT = 6257,
    IDC_FILMIC_SHADOWS_SPIN = 6087,
    IDC_OVERRIDE_VIGNETTE = 6281,
    IDC_VIGNETTE_INTENSITY_EDIT = 6280,
    IDC_VIGNETTE_INTENSITY_SPIN = 6256,
    IDC_OVERRIDE_BLOOM_GLARE = 6282,
    IDC_BLOOM_INTENSITY_EDIT = 6220,
    IDC_BLOOM_INTENSITY_SPIN = 6221,
    IDC_GLARE_INTENSITY_EDIT = 6222,
    IDC_GLARE_INTENSITY_SPIN = 6223,
    IDC_BLOOM_GLARE_COLOR_INTENSITY_EDIT = 6224,
    IDC_BLOOM_GLARE_COLOR_INTENSITY_SPIN = 6225,
    IDC_BLOOM_GLARE_COLOR_SHIFT_EDIT = 6226,
    IDC_BLOOM_GLARE_COLOR_SHIFT_SPIN = 6227,
    IDC_GLARE_STREAK_COUNT_EDIT = 6228,
    IDC_GLARE_STREAK_COUNT_SPIN = 6229,
    IDC_GLARE_ROTATION_EDIT = 6230,
    IDC_GLARE_ROTATION_SPIN = 6231,
    IDC_GLARE_STREAK_BLUR_EDIT = 6232,
    IDC_GLARE_STREAK_BLUR_SPIN = 6233,
    IDC_BLOOM_GLARE_THRESHOLD_EDIT = 6234,
    IDC_BLOOM_GLARE_THRESHOLD_SPIN = 6235,
    IDC_ENABLE_BLOOM_GLARE = 6283,
    IDC_OVERRIDE_SHARPENING = 6379,
    IDC_SHARPENING_AMOUNT_EDIT = 6380,
    IDC_SHARPENING_AMOUNT_SPIN = 6382,
    IDC_SHARPENING_RADIUS_EDIT = 6384,
    IDC_SHARPENING_RADIUS_SPIN = 6386,
    IDC_BLURRING_RADIUS_EDIT = 6393,
    IDC_BLURRING_RADIUS_SPIN = 6396,
    IDC_ENABLE_SHARPENING = 6399,
};

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow CAMERA_MOD_PARAMS[] = {
    intParam(Param::TYPE_OVERRIDE, u"typeOverride", int(ProjectionType::SPHERICAL)).animatable().range(2, 4)
        .comboBox(In::PROJECTION, {{u"Spherical", int(ProjectionType::SPHERICAL)},
                                   {u"Cylindrical", int(ProjectionType::CYLINDRICAL)},
                                   {u"Cubemap", int(ProjectionType::CUBEMAP)}})
        .localName(u"overrideType").controlIds({IDC_TYPE_OVERRIDE}),
    switchRow(Param::USE_TYPE_OVERRIDE, u"useTypeOverride", false, In::PROJECTION, u"Override:")
        .localName(u"useOverrideType").tooltip(Tip::TYPE_OVERRIDE).controlIds({IDC_USE_TYPE_OVERRIDE}),
    floatRow(Param::F_STOP, u"fStop", 16.f, In::BASIC, u"F-stop:").range(0.01, 50)
        .controlIds({IDC_F_STOP_EDIT, IDC_F_STOP_SPIN}),
    floatRow(Param::SENSOR_WIDTH, u"sensorWidth", 36.f, In::BASIC, u"Sensor width [mm]:").range(0.001, 999999)
        .controlIds({IDC_SENSOR_WIDTH_EDIT, IDC_SENSOR_WIDTH_SPIN}),
    floatRow(Param::ISO, u"iso", 100.f, In::BASIC, u"ISO:").range(1e-5, INFINITE_FLOAT).localName(u"ISO")
        .controlIds({IDC_ISO_EDIT, IDC_ISO_SPIN}),
    obsoleteParam(100, TYPE_BOOL),
    switchRow(Param::USE_OVERRIDE_FOCUS, u"useOverrideFocus", false, In::BASIC, u"Override focus:")
        .controlIds({IDC_USE_OVERRIDE_FOCUS}),
    worldRow(Param::FOCUS_DISTANCE, u"overrideFocusDistance", 100.f, In::BASIC, {}).range(0.001, INFINITE_FLOAT)
        .controlIds({IDC_FOCUS_DISTANCE_EDIT, IDC_FOCUS_DISTANCE_SPIN}),
    floatRow(Param::SHUTTER_SPEED, u"shutterSpeed", 50.f, In::BASIC, u"Shutter speed[1/s]:").range(0.001, 99999)
        .controlIds({IDC_SHUTTER_SPEED_EDIT, IDC_SHUTTER_SPEED_SPIN}),
    floatRow(Param::CYLINDER_HEIGHT, u"cylinderHeight", 2.f, In::PROJECTION, u"Cylindrical height:")
        .range(0.001, 99999).localName(u"cylindricalCameraHeight")
        .controlIds({IDC_CYLINDER_HEIGHT_EDIT, IDC_CYLINDER_HEIGHT_SPIN}),
    obsoleteParam(208, TYPE_BOOL),

    floatRow(Param::HIGHLIGHT_COMPRESSION, u"highlightCompression", 1.f, In::TONE_MAPPING, u"Highlight compress:")
        .range(0.01, 999).controlIds({IDC_HIGHLIGHT_COMPRESSION_EDIT, IDC_HIGHLIGHT_COMPRESSION_SPIN}),
    floatRow(Param::CONTRAST, u"contrast", 1.f, In::TONE_MAPPING, u"Contrast:").range(0, 99)
        .controlIds({IDC_CONTRAST_EDIT, IDC_CONTRAST_SPIN}),
    floatRow(Param::WHITE_BALANCE, u"whiteBalance", 6500.f, In::TONE_MAPPING, u"White balance [K]:").range(2000, 99999)
        .controlIds({IDC_WHITE_BALANCE_EDIT, IDC_WHITE_BALANCE_SPIN}),
    floatRow(Param::SIMPLE_EXPOSURE, u"simpleExposure", 0.f, In::TONE_MAPPING, {}).range(-20, 20)
        .localName(u"exposureEv").controlIds({IDC_SIMPLE_EXPOSURE_EDIT, IDC_SIMPLE_EXPOSURE_SPIN}),
    colorRow(Param::COLOR_TINT, u"colorTint", {1.f, 1.f, 1.f}, In::TONE_MAPPING, u"Color tint:")
        .controlIds({IDC_COLOR_TINT}),
    switchRow(Param::OVERRIDE_TONE_MAPPING, u"overrideToneMapping", false, In::TONE_MAPPING, u"Enable override")
        .localName(u"toneMapping_enableOverride").tooltip(Tip::OVERRIDE_TONE_MAPPING)
        .controlIds({IDC_OVERRIDE_TONE_MAPPING}),
    switchRow(Param::OVERRIDE_DOF_OFF, u"overrideDofOff", false, In::BASIC, u"Force DOF off in this view")
        .localName(u"forceDofOffInThisView").controlIds({IDC_OVERRIDE_DOF_OFF}),
    switchRow(Param::OVERRIDE_SIMPLE_EXPOSURE, u"overrideSimpleExposure", false, In::TONE_MAPPING, u"Exposure (EV):")
        .controlIds({IDC_OVERRIDE_SIMPLE_EXPOSURE}),

    switchRow(Param::ENABLE_VR, u"vrEnable", false, In::PROJECTION, u"Enable").localName(u"Enable Spherical VR")
        .tooltip(Tip::ENABLE_VR).controlIds({IDC_ENABLE_VR}),
    eyeSeparationRow(Param::VR_EYE_SEPARATION, In::PROJECTION)
        .controlIds({IDC_VR_EYE_SEPARATION_EDIT, IDC_VR_EYE_SEPARATION_SPIN}),
    frontOffsetRow(Param::VR_FRONT_OFFSET, In::PROJECTION)
        .controlIds({IDC_VR_FRONT_OFFSET_EDIT, IDC_VR_FRONT_OFFSET_SPIN}),
    convergenceDistanceRow(Param::VR_CONVERGENCE_DISTANCE, In::PROJECTION)
        .controlIds({IDC_VR_CONVERGENCE_DISTANCE_EDIT, IDC_VR_CONVERGENCE_DISTANCE_SPIN}),
    convergenceSourceRow(Param::VR_CONVERGENCE_SOURCE, In::PROJECTION)
        .controlIds({IDC_VR_CONVERGE_AT_INFINITY, IDC_VR_CONVERGE_AT_FOCUS, IDC_VR_CONVERGE_AT_DISTANCE}),

    floatRow(Param::SATURATION, u"saturation", 0.f, In::TONE_MAPPING, u"Saturation:").range(-1, 1)
        .controlIds({IDC_SATURATION_EDIT, IDC_SATURATION_SPIN}),
    floatRow(Param::FILMIC_HIGHLIGHTS, u"filmicHighlights", 0.f, In::TONE_MAPPING, u"Filmic highlights:").range(0, 1)
        .controlIds({IDC_FILMIC_HIGHLIGHTS_EDIT, IDC_FILMIC_HIGHLIGHTS_SPIN}),
    floatRow(Param::FILMIC_SHADOWS, u"filmicShadows", 0.f, In::TONE_MAPPING, u"Filmic shadows:").range(0, 1)
        .controlIds({IDC_FILMIC_SHADOWS_EDIT, IDC_FILMIC_SHADOWS_SPIN}),
    switchRow(Param::OVERRIDE_VIGNETTE, u"overrideVignette", false, In::VIGNETTE, u"Enable override")
        .tooltip(Tip::OVERRIDE_VIGNETTE).controlIds({IDC_OVERRIDE_VIGNETTE}),
    floatRow(Param::VIGNETTE_INTENSITY, u"vignetteIntensity", 1.f, In::VIGNETTE, u"Intensity:").range(0, 10)
        .controlIds({IDC_VIGNETTE_INTENSITY_EDIT, IDC_VIGNETTE_INTENSITY_SPIN}),
    obsoleteParam(258, TYPE_FLOAT),

    switchRow(Param::OVERRIDE_BLOOM_GLARE, u"bloomGlareOverride", false, In::BLOOM_GLARE, u"Enable override")
        .localName(u"overrideBloomGlare").tooltip(Tip::OVERRIDE_BLOOM_GLARE).controlIds({IDC_OVERRIDE_BLOOM_GLARE}),
    floatRow(Param::BLOOM_INTENSITY, u"bloomGlareBloomIntensity", 1.f, In::BLOOM_GLARE, u"Bloom intensity:")
        .range(0, 100000).controlIds({IDC_BLOOM_INTENSITY_EDIT, IDC_BLOOM_INTENSITY_SPIN}),
    floatRow(Param::GLARE_INTENSITY, u"bloomGlareGlareIntensity", 1.f, In::BLOOM_GLARE, u"Glare intensity:")
        .range(0, 100000).controlIds({IDC_GLARE_INTENSITY_EDIT, IDC_GLARE_INTENSITY_SPIN}),
    floatRow(Param::BLOOM_GLARE_COLOR_INTENSITY, u"bloomGlareColorIntensity", 0.3f, In::BLOOM_GLARE,
             u"Color intensity:").range(0, 1)
        .controlIds({IDC_BLOOM_GLARE_COLOR_INTENSITY_EDIT, IDC_BLOOM_GLARE_COLOR_INTENSITY_SPIN}),
    floatRow(Param::BLOOM_GLARE_COLOR_SHIFT, u"bloomGlareColorShift", 0.5f, In::BLOOM_GLARE, u"Color shift:")
        .range(0, 1).controlIds({IDC_BLOOM_GLARE_COLOR_SHIFT_EDIT, IDC_BLOOM_GLARE_COLOR_SHIFT_SPIN}),
    intRow(Param::GLARE_STREAK_COUNT, u"bloomGlareStreakCount", 3, In::BLOOM_GLARE, u"Streak count:").range(1, 8)
        .controlIds({IDC_GLARE_STREAK_COUNT_EDIT, IDC_GLARE_STREAK_COUNT_SPIN}),
    floatRow(Param::GLARE_ROTATION, u"bloomGlareRotation", 15.f, In::BLOOM_GLARE, u"Rotation  [°]:")
        .range(-1e10, 1e10).spinScale(1.f).controlIds({IDC_GLARE_ROTATION_EDIT, IDC_GLARE_ROTATION_SPIN}),
    floatRow(Param::GLARE_STREAK_BLUR, u"bloomGlareStreakBlur", 0.2f, In::BLOOM_GLARE, u"Streak blur:").range(0, 1)
        .controlIds({IDC_GLARE_STREAK_BLUR_EDIT, IDC_GLARE_STREAK_BLUR_SPIN}),
    floatRow(Param::BLOOM_GLARE_THRESHOLD, u"bloomGlareThreshold", 1.f, In::BLOOM_GLARE, u"Threshold:")
        .range(0, 100000).controlIds({IDC_BLOOM_GLARE_THRESHOLD_EDIT, IDC_BLOOM_GLARE_THRESHOLD_SPIN}),
    switchRow(Param::ENABLE_BLOOM_GLARE, u"bloomGlareEnabled", true, In::BLOOM_GLARE, u"Enable effect")
        .controlIds({IDC_ENABLE_BLOOM_GLARE}),

    switchRow(Param::OVERRIDE_SHARPENING, u"overrideSharpening", false, In::SHARPENING, u"Enable override")
        .tooltip(Tip::OVERRIDE_SHARPENING).controlIds({IDC_OVERRIDE_SHARPENING}),
    floatRow(Param::SHARPENING_AMOUNT, u"sharpeningAmount", 1.f, In::SHARPENING, u"Sharpen amount:").range(0, 10)
        .controlIds({IDC_SHARPENING_AMOUNT_EDIT, IDC_SHARPENING_AMOUNT_SPIN}),
    floatRow(Param::SHARPENING_RADIUS, u"sharpeningRadius", 0.5f, In::SHARPENING, u"Sharpen radius:").range(0, 50)
        .controlIds({IDC_SHARPENING_RADIUS_EDIT, IDC_SHARPENING_RADIUS_SPIN}),
    floatRow(Param::BLURRING_RADIUS, u"blurringRadius", 1.33f, In::SHARPENING, u"Blur radius:").range(0, 50)
        .controlIds({IDC_BLURRING_RADIUS_EDIT, IDC_BLURRING_RADIUS_SPIN}),
    switchRow(Param::ENABLE_SHARPENING, u"sharpeningBlurringEnable", true, In::SHARPENING, u"Enable effect")
        .controlIds({IDC_ENABLE_SHARPENING}),
};
// clang-format on

RegisteredClassDesc<CameraMod> cameraModClass(CAMERA_MOD_CLASS_ID, OSM_CLASS_ID, u"TamrixCameraMod",
                                              u"Camera Modifiers");

ParamBlockDesc2 cameraModBlock({.name = u"CameraModPb",
                                .localName = u"Tamrix Camera Modifier pbdesc",
                                .classDesc = &cameraModClass,
                                .version = CAMERA_MOD_BLOCK_VERSION,
                                .rollouts = describeCameraModRollouts()},
                               CAMERA_MOD_PARAMS);

} // namespace

} // namespace Tamrix
