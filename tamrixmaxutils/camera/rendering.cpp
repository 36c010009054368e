// What the camera hands to the renderer.

#include "tamrixmaxshared/bokeh.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/exclusions.h"
#include "tamrixmaxutils/camera/camera.h"
#include "tamrixmaxutils/camera/optics.h"
#include "tamrixmaxutils/camera/params.h"

#include <host/material.h>

namespace Tamrix {

namespace {

using Param = CameraParam;

constexpr int DISTORTION_IMAGE_SIZE = 300;

const OverrideGroup OVERRIDES[] = {
    {Param::OVERRIDE_TONE_MAPPING,
     {{Param::ENABLE_TONE_MAPPING, Prop::TONE_MAPPING_ENABLE},
      {Param::HIGHLIGHT_COMPRESSION, Prop::HIGHLIGHT_COMPRESSION},
      {Param::COLOR_TINT, Prop::COLOR_TINT},
      {Param::WHITE_BALANCE, Prop::WHITE_BALANCE},
      {Param::CONTRAST, Prop::CONTRAST},
      {Param::SATURATION, Prop::SATURATION},
      {Param::FILMIC_HIGHLIGHTS, Prop::FILMIC_HIGHLIGHTS},
      {Param::FILMIC_SHADOWS, Prop::FILMIC_SHADOWS},
      {Param::VIGNETTE, Prop::VIGNETTE_INTENSITY}}},
    {Param::OVERRIDE_LUT,
     {{Param::ENABLE_LUT, Prop::LUT_ENABLE},
      {Param::LUT_FILENAME, Prop::LUT_PATH},
      {Param::LUT_OPACITY, Prop::LUT_OPACITY}}},
    {Param::OVERRIDE_BLOOM_GLARE,
     {{Param::ENABLE_BLOOM_GLARE, Prop::BLOOM_GLARE_ENABLE},
      {Param::BLOOM_INTENSITY, Prop::BLOOM_INTENSITY},
      {Param::GLARE_INTENSITY, Prop::GLARE_INTENSITY},
      {Param::BLOOM_GLARE_THRESHOLD, Prop::BLOOM_GLARE_THRESHOLD},
      {Param::BLOOM_GLARE_COLOR_INTENSITY, Prop::BLOOM_GLARE_COLOR_INTENSITY},
      {Param::BLOOM_GLARE_COLOR_SHIFT, Prop::BLOOM_GLARE_COLOR_SHIFT},
      {Param::GLARE_STREAK_COUNT, Prop::GLARE_STREAK_COUNT},
      {Param::GLARE_STREAK_BLUR, Prop::GLARE_STREAK_BLUR},
      {Param::GLARE_ROTATION, Prop::GLARE_ROTATION}}},
    {Param::OVERRIDE_SHARPENING,
     {{Param::ENABLE_SHARPENING, Prop::SHARPENING_BLURRING_ENABLE},
      {Param::SHARPENING_AMOUNT, Prop::SHARPENING_AMOUNT},
      {Param::SHARPENING_RADIUS, Prop::SHARPENING_RADIUS},
      {Param::BLURRING_RADIUS, Prop::BLURRING_RADIUS}}},
    {OverrideGroup::ALWAYS,
     {{Param::ISO, Prop::ISO}, {Param::SHUTTER_SPEED, Prop::SHUTTER_SPEED}, {Param::F_STOP, Prop::F_STOP}}},
};

void fillProjection(const BlockValues& values, CameraData& data) {
    if (values.isOn(Param::ENABLE_CLIPPING)) {
        data.clipNear = values[Param::CLIPPING_NEAR];
        data.clipFar = values[Param::CLIPPING_FAR];
    }
    data.projectionType = values.as<ProjectionType>(Param::PROJECTION);
    data.cylinderHeight = widthOfView(values[Param::CYLINDRICAL_FOV], 1.f);
    data.vrEnabled = false;
    if (allowsStereo(data.projectionType) && values.isOn(Param::ENABLE_VR)) {
        enableStereo(values, CAMERA_STEREO_PARAMS, values[Param::TARGET_DISTANCE], data);
    }
}

void fillApertureShape(const BlockValues& values, const int resolution, CameraData& data) {
    data.bokehShape = BokehShape::CIRCULAR;
    data.bladeRotation = 0.f;
    switch (values.as<BokehShape>(Param::BOKEH_TYPE)) {
    case BokehShape::CIRCULAR:
        return;
    case BokehShape::BLADED:
        data.bokehShape = BokehShape::BLADED;
        data.bladeCount = values.as<int>(Param::BOKEH_BLADE_COUNT);
        data.bladeRotation = values[Param::BOKEH_ROTATION];
        return;
    case BokehShape::IMAGE:
        if (Texmap* const map = values.block.GetTexmap(Param::BOKEH_MAP)) {
            data.bokehImage = Utils::renderLensMap(*map, resolution, values.t);
            data.bokehImageAffectsExposure = values.isOn(Param::BOKEH_MAP_AFFECTS_EXPOSURE);
            data.bokehShape = data.bokehImage.isEmpty() ? BokehShape::CIRCULAR : BokehShape::IMAGE;
        }
        return;
    }
    TAMRIX_STOP();
}

void fillBokeh(const BlockValues& values, const int resolution, CameraData& data) {
    if (values.isOn(Param::OVERRIDE_BOKEH)) {
        fillApertureShape(values, resolution, data);
    }
    data.centerBias = values[Param::BOKEH_CENTER_BIAS];
    data.vignetting = values[Param::BOKEH_VIGNETTING];
    data.anisotropy = values[Param::BOKEH_ANISOTROPY];
}

void fillDistortion(const BlockValues& values, CameraData& data) {
    data.distortionKind = DistortionKind::NONE;
    if (values.is(Param::DISTORTION_TYPE, DistortionKind::AMOUNT)) {
        data.distortionStrength = values[Param::DISTORTION_AMOUNT];
        if (std::abs(data.distortionStrength) > 0.f) {
            data.distortionKind = DistortionKind::AMOUNT;
        }
        return;
    }
    TAMRIX_CHECK(values.is(Param::DISTORTION_TYPE, DistortionKind::IMAGE));
    if (Texmap* const map = values.block.GetTexmap(Param::DISTORTION_MAP)) {
        data.distortionImage = Utils::renderLensMap(*map, DISTORTION_IMAGE_SIZE, values.t);
        data.distortionKind = DistortionKind::IMAGE;
    }
}

} // namespace

void Camera::fillCameraData(const TimeValue t, const Interval& shutter, const int bokehResolution,
                            IMaxSettings& settings, CameraData& data) {
    const BlockValues values = at(t);
    applyRenderOverrides(t, settings);

    sampleOverShutter(data.fieldOfView, t, shutter, [this](const TimeValue time) { return evalFov(time); });
    sampleOverShutter(data.orthoSize, t, shutter,
                      [this](const TimeValue time) { return at(time)[Param::ORTHO_VIEW_SIZE]; });
    data.filmWidth = millimetersToUnits(values[Param::SENSOR_WIDTH]);
    fillProjection(values, data);

    data.dofEnabled = values.isOn(Param::ENABLE_DOF);
    settings.setOverride(Prop::DOF_USE, data.dofEnabled);
    if (values.isOn(Param::OVERRIDE_FOCUS)) {
        sampleOverShutter(data.focusDistance, t, shutter, [this, node = getCameraNode()](const TimeValue time) {
            return node ? getFocusDistance(*node, time) : at(time)[Param::FOCUS_DISTANCE];
        });
    }
    fillBokeh(values, bokehResolution, data);
    fillDistortion(values, data);
}

void Camera::applyRenderOverrides(const TimeValue t, IMaxSettings& settings) {
    const BlockValues values = at(t);
    settings.clearCameraOverrides();
    if (values.is(Param::EXPOSURE_SOURCE, ExposureSource::SIMPLE)) {
        settings.setOverride(Prop::PHOTOGRAPHIC_EXPOSURE, false);
        settings.setOverride(Prop::EXPOSURE_EV, values[Param::SIMPLE_EXPOSURE]);
    } else if (values.is(Param::EXPOSURE_SOURCE, ExposureSource::PHOTOGRAPHIC)) {
        settings.setOverride(Prop::PHOTOGRAPHIC_EXPOSURE, true);
    }
    applyOverrideGroups(values, OVERRIDES, settings);
}

Optional<ExcludedNodes> Camera::getVisibilityOverride(const TimeValue t) {
    if (!at(t).isOn(Param::OVERRIDE_VISIBILITY)) {
        return {};
    }
    return Utils::getExcludedNodes(pblock, Param::EXCLUDE_LIST, Param::EXCLUDE_LIST_INCLUDE_MODE);
}

CameraMotionBlur Camera::getMotionBlur(const TimeValue t) {
    const BlockValues values = at(t);
    const auto way = values.as<ShutterParam>(Param::SHUTTER_PARAM);
    const ParamID id = way == ShutterParam::SPEED   ? Param::SHUTTER_SPEED
                       : way == ShutterParam::ANGLE ? Param::SHUTTER_ANGLE
                                                    : Param::MBLUR_DURATION;
    return {
        .cameraMotionBlur = values.isOn(Param::ENABLE_CAMERA_MB),
        .geometryMotionBlur = values.isOn(Param::ENABLE_GEOMETRY_MB),
        .shutterDuration = shutterToSeconds(id, values[id]),
        .shutterOffset = values[Param::SHUTTER_OFFSET],
    };
}

} // namespace Tamrix
