#include "tamrixmaxutils/cameramod/cameramod.h"

#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxutils/cameramod/oldversions.h"
#include "tamrixmaxutils/cameramod/params.h"
#include "tamrixmaxutils/framework/postload.h"

#include <host/hold.h>

namespace Tamrix {

namespace {

using Param = CameraModParam;

const OverrideGroup OVERRIDES[] = {
    {Param::OVERRIDE_TONE_MAPPING,
     {{Param::HIGHLIGHT_COMPRESSION, Prop::HIGHLIGHT_COMPRESSION},
      {Param::COLOR_TINT, Prop::COLOR_TINT},
      {Param::CONTRAST, Prop::CONTRAST},
      {Param::WHITE_BALANCE, Prop::WHITE_BALANCE},
      {Param::SATURATION, Prop::SATURATION},
      {Param::FILMIC_HIGHLIGHTS, Prop::FILMIC_HIGHLIGHTS},
      {Param::FILMIC_SHADOWS, Prop::FILMIC_SHADOWS}}},
    {Param::OVERRIDE_SIMPLE_EXPOSURE, {{Param::SIMPLE_EXPOSURE, Prop::EXPOSURE_EV}}},
    {OverrideGroup::ALWAYS,
     {{Param::SHUTTER_SPEED, Prop::SHUTTER_SPEED}, {Param::F_STOP, Prop::F_STOP}, {Param::ISO, Prop::ISO}}},
    {Param::OVERRIDE_VIGNETTE, {{Param::VIGNETTE_INTENSITY, Prop::VIGNETTE_INTENSITY}}},
    {Param::OVERRIDE_BLOOM_GLARE,
     {{Param::ENABLE_BLOOM_GLARE, Prop::BLOOM_GLARE_ENABLE},
      {Param::BLOOM_INTENSITY, Prop::BLOOM_INTENSITY},
      {Param::GLARE_INTENSITY, Prop::GLARE_INTENSITY},
      {Param::BLOOM_GLARE_THRESHOLD, Prop::BLOOM_GLARE_THRESHOLD},
      {Param::BLOOM_GLARE_COLOR_INTENSITY, Prop::BLOOM_GLARE_COLOR_INTENSITY},
      {Param::BLOOM_GLARE_COLOR_SHIFT, Prop::BLOOM_GLARE_COLOR_SHIFT},
      {Param::GLARE_STREAK_COUNT, Prop::GLARE_STREAK_COUNT},
      {Param::GLARE_ROTATION, Prop::GLARE_ROTATION},
      {Param::GLARE_STREAK_BLUR, Prop::GLARE_STREAK_BLUR}}},
    {Param::OVERRIDE_SHARPENING,
     {{Param::SHARPENING_AMOUNT, Prop::SHARPENING_AMOUNT},
      {Param::SHARPENING_RADIUS, Prop::SHARPENING_RADIUS},
      {Param::BLURRING_RADIUS, Prop::BLURRING_RADIUS},
      {Param::ENABLE_SHARPENING, Prop::SHARPENING_BLURRING_ENABLE}}},
};

} // namespace

CameraMod::CameraMod(ClassDesc2* const classDesc) : ModifierTemplate(classDesc) {
    // A default, which is neither undone nor keyed.
    const SuspendAll suspended;
    pblock->SetValue(Param::VR_EYE_SEPARATION, 0, millimetersToUnits(DEFAULT_EYE_SEPARATION));
}

RefResult CameraMod::NotifyRefChanged(const Interval& changeInt, RefTargetHandle, PartID& partId,
                                      const RefMessage message, BOOL) {
    // Of a node that holds our own camera, an interactive render heeds only such messages.
    if (message == REFMSG_CHANGE) {
        NotifyDependents(changeInt, partId, RefMsg::CameraChanged);
    }
    return REF_SUCCEED;
}

IOResult CameraMod::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldCameraMod);
    return ModifierTemplate::Load(load);
}

void CameraMod::applyRenderOverrides(const TimeValue t, IMaxSettings& settings) {
    applyOverrideGroups({*pblock, t}, OVERRIDES, settings);
}

void CameraMod::applyOverrides(const TimeValue t, const Interval& shutter, IMaxSettings& settings, CameraData& data) {
    const BlockValues values{*pblock, t};
    applyRenderOverrides(t, settings);

    data.filmWidth = millimetersToUnits(values[Param::SENSOR_WIDTH]);
    data.cylinderHeight = values[Param::CYLINDER_HEIGHT];
    if (values.isOn(Param::USE_TYPE_OVERRIDE)) {
        data.projectionType = values.as<ProjectionType>(Param::TYPE_OVERRIDE);
    }
    if (values.isOn(Param::OVERRIDE_DOF_OFF)) {
        data.dofEnabled = false;
    }
    // The switch holds for the whole animation as it stands at its beginning.
    if (pblock->GetInt(Param::USE_OVERRIDE_FOCUS, 0)) {
        sampleOverShutter(data.focusDistance, t, shutter,
                          [this](const TimeValue time) { return pblock->GetFloat(Param::FOCUS_DISTANCE, time); });
    }
    if (!allowsStereo(data.projectionType)) {
        // The camera may have chosen stereo for the projection that has just been replaced.
        data.vrEnabled = false;
    } else if (values.isOn(Param::ENABLE_VR)) {
        enableStereo(values, CAMERA_MOD_STEREO_PARAMS, data.focusDistance.at(0.5f), data);
    }
}

} // namespace Tamrix
