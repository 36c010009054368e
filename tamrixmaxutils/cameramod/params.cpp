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

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow CAMERA_MOD_PARAMS[] = {
    intParam(Param::TYPE_OVERRIDE, u"typeOverride", int(ProjectionType::SPHERICAL)).animatable().range(2, 4)
        .comboBox(In::PROJECTION, {{u"Spherical", int(ProjectionType::SPHERICAL)},
                                   {u"Cylindrical", int(ProjectionType::CYLINDRICAL)},
                                   {u"Cubemap", int(ProjectionType::CUBEMAP)}})
        .localName(u"overrideType").controlIds({5149}),
    switchRow(Param::USE_TYPE_OVERRIDE, u"useTypeOverride", false, In::PROJECTION, u"Override:")
        .localName(u"useOverrideType").tooltip(Tip::TYPE_OVERRIDE).controlIds({5150}),
    floatRow(Param::F_STOP, u"fStop", 16.f, In::BASIC, u"F-stop:").range(0.01, 50).controlIds({5143, 5144}),
    floatRow(Param::SENSOR_WIDTH, u"sensorWidth", 36.f, In::BASIC, u"Sensor width [mm]:").range(0.001, 999999)
        .controlIds({5139, 5141}),
    floatRow(Param::ISO, u"iso", 100.f, In::BASIC, u"ISO:").range(1e-5, INFINITE_FLOAT).localName(u"ISO")
        .controlIds({5145, 5146}),
    obsoleteParam(100, TYPE_BOOL),
    switchRow(Param::USE_OVERRIDE_FOCUS, u"useOverrideFocus", false, In::BASIC, u"Override focus:").controlIds({5151}),
    worldRow(Param::FOCUS_DISTANCE, u"overrideFocusDistance", 100.f, In::BASIC, {}).range(0.001, INFINITE_FLOAT)
        .controlIds({5147, 5148}),
    floatRow(Param::SHUTTER_SPEED, u"shutterSpeed", 50.f, In::BASIC, u"Shutter speed[1/s]:").range(0.001, 99999)
        .controlIds({5152, 5153}),
    floatRow(Param::CYLINDER_HEIGHT, u"cylinderHeight", 2.f, In::PROJECTION, u"Cylindrical height:")
        .range(0.001, 99999).localName(u"cylindricalCameraHeight").controlIds({5140, 5142}),
    obsoleteParam(208, TYPE_BOOL),

    floatRow(Param::HIGHLIGHT_COMPRESSION, u"highlightCompression", 1.f, In::TONE_MAPPING, u"Highlight compress:")
        .range(0.01, 999).controlIds({5974, 5801}),
    floatRow(Param::CONTRAST, u"contrast", 1.f, In::TONE_MAPPING, u"Contrast:").range(0, 99).controlIds({5806, 5159}),
    floatRow(Param::WHITE_BALANCE, u"whiteBalance", 6500.f, In::TONE_MAPPING, u"White balance [K]:").range(2000, 99999)
        .controlIds({5805, 5828}),
    floatRow(Param::SIMPLE_EXPOSURE, u"simpleExposure", 0.f, In::TONE_MAPPING, {}).range(-20, 20)
        .localName(u"exposureEv").controlIds({5842, 5803}),
    colorRow(Param::COLOR_TINT, u"colorTint", {1.f, 1.f, 1.f}, In::TONE_MAPPING, u"Color tint:").controlIds({5987}),
    switchRow(Param::OVERRIDE_TONE_MAPPING, u"overrideToneMapping", false, In::TONE_MAPPING, u"Enable override")
        .localName(u"toneMapping_enableOverride").tooltip(Tip::OVERRIDE_TONE_MAPPING).controlIds({5982}),
    switchRow(Param::OVERRIDE_DOF_OFF, u"overrideDofOff", false, In::BASIC, u"Force DOF off in this view")
        .localName(u"forceDofOffInThisView").controlIds({5976}),
    switchRow(Param::OVERRIDE_SIMPLE_EXPOSURE, u"overrideSimpleExposure", false, In::TONE_MAPPING, u"Exposure (EV):")
        .controlIds({5985}),

    switchRow(Param::ENABLE_VR, u"vrEnable", false, In::PROJECTION, u"Enable").localName(u"Enable Spherical VR")
        .tooltip(Tip::ENABLE_VR).controlIds({6215}),
    eyeSeparationRow(Param::VR_EYE_SEPARATION, In::PROJECTION).controlIds({6332, 6216}),
    frontOffsetRow(Param::VR_FRONT_OFFSET, In::PROJECTION).controlIds({6333, 6217}),
    convergenceDistanceRow(Param::VR_CONVERGENCE_DISTANCE, In::PROJECTION).controlIds({6334, 6218}),
    convergenceSourceRow(Param::VR_CONVERGENCE_SOURCE, In::PROJECTION).controlIds({6337, 6253, 6254}),

    floatRow(Param::SATURATION, u"saturation", 0.f, In::TONE_MAPPING, u"Saturation:").range(-1, 1)
        .controlIds({6255, 6219}),
    floatRow(Param::FILMIC_HIGHLIGHTS, u"filmicHighlights", 0.f, In::TONE_MAPPING, u"Filmic highlights:").range(0, 1)
        .controlIds({6089, 6086}),
    floatRow(Param::FILMIC_SHADOWS, u"filmicShadows", 0.f, In::TONE_MAPPING, u"Filmic shadows:").range(0, 1)
        .controlIds({6257, 6087}),
    switchRow(Param::OVERRIDE_VIGNETTE, u"overrideVignette", false, In::VIGNETTE, u"Enable override")
        .tooltip(Tip::OVERRIDE_VIGNETTE).controlIds({6281}),
    floatRow(Param::VIGNETTE_INTENSITY, u"vignetteIntensity", 1.f, In::VIGNETTE, u"Intensity:").range(0, 10)
        .controlIds({6280, 6256}),
    obsoleteParam(258, TYPE_FLOAT),

    switchRow(Param::OVERRIDE_BLOOM_GLARE, u"bloomGlareOverride", false, In::BLOOM_GLARE, u"Enable override")
        .localName(u"overrideBloomGlare").tooltip(Tip::OVERRIDE_BLOOM_GLARE).controlIds({6282}),
    floatRow(Param::BLOOM_INTENSITY, u"bloomGlareBloomIntensity", 1.f, In::BLOOM_GLARE, u"Bloom intensity:")
        .range(0, 100000).controlIds({6220, 6221}),
    floatRow(Param::GLARE_INTENSITY, u"bloomGlareGlareIntensity", 1.f, In::BLOOM_GLARE, u"Glare intensity:")
        .range(0, 100000).controlIds({6222, 6223}),
    floatRow(Param::BLOOM_GLARE_COLOR_INTENSITY, u"bloomGlareColorIntensity", 0.3f, In::BLOOM_GLARE,
             u"Color intensity:").range(0, 1).controlIds({6224, 6225}),
    floatRow(Param::BLOOM_GLARE_COLOR_SHIFT, u"bloomGlareColorShift", 0.5f, In::BLOOM_GLARE, u"Color shift:")
        .range(0, 1).controlIds({6226, 6227}),
    intRow(Param::GLARE_STREAK_COUNT, u"bloomGlareStreakCount", 3, In::BLOOM_GLARE, u"Streak count:").range(1, 8)
        .controlIds({6228, 6229}),
    floatRow(Param::GLARE_ROTATION, u"bloomGlareRotation", 15.f, In::BLOOM_GLARE, u"Rotation  [°]:")
        .range(-1e10, 1e10).spinScale(1.f).controlIds({6230, 6231}),
    floatRow(Param::GLARE_STREAK_BLUR, u"bloomGlareStreakBlur", 0.2f, In::BLOOM_GLARE, u"Streak blur:").range(0, 1)
        .controlIds({6232, 6233}),
    floatRow(Param::BLOOM_GLARE_THRESHOLD, u"bloomGlareThreshold", 1.f, In::BLOOM_GLARE, u"Threshold:")
        .range(0, 100000).controlIds({6234, 6235}),
    switchRow(Param::ENABLE_BLOOM_GLARE, u"bloomGlareEnabled", true, In::BLOOM_GLARE, u"Enable effect")
        .controlIds({6283}),

    switchRow(Param::OVERRIDE_SHARPENING, u"overrideSharpening", false, In::SHARPENING, u"Enable override")
        .tooltip(Tip::OVERRIDE_SHARPENING).controlIds({6379}),
    floatRow(Param::SHARPENING_AMOUNT, u"sharpeningAmount", 1.f, In::SHARPENING, u"Sharpen amount:").range(0, 10)
        .controlIds({6380, 6382}),
    floatRow(Param::SHARPENING_RADIUS, u"sharpeningRadius", 0.5f, In::SHARPENING, u"Sharpen radius:").range(0, 50)
        .controlIds({6384, 6386}),
    floatRow(Param::BLURRING_RADIUS, u"blurringRadius", 1.33f, In::SHARPENING, u"Blur radius:").range(0, 50)
        .controlIds({6393, 6396}),
    switchRow(Param::ENABLE_SHARPENING, u"sharpeningBlurringEnable", true, In::SHARPENING, u"Enable effect")
        .controlIds({6399}),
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
