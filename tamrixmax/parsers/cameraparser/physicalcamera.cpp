#include "tamrixmax/parsers/cameraparser/physicalcamera.h"

#include "tamrixmax/parsers/shutter.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/bokeh.h"

#include <engine/camera.h>
#include <engine/propertydescriptor.h>
#include <host/animation.h>
#include <host/atmosphere.h>
#include <host/material.h>
#include <host/physicalcamera.h>

namespace Tamrix {
namespace {

constexpr int DISTORTION_IMAGE_SIZE = 300;

/// The camera's amount at which the engine's vignette is at its strongest.
constexpr float FULL_VIGNETTING = 200.f;

void sampleLens(IPhysicalCamera& source, const RenderParams& params, CameraData& camera) {
    const int segments = camera.fieldOfView.getSegmentCount();
    AnimatedType<float>& focalLength = camera.focalLength.emplace();
    focalLength.setSegmentCount(segments);
    Interval valid = FOREVER;
    for (int sample = 0; sample <= segments; ++sample) {
        const TimeValue t = getSampleTime(params, sample, segments);
        const float focus = source.GetFocusDistance(t, valid);
        camera.focusDistance[sample] = focus;
        focalLength[sample] = 2.f * source.GetLensApertureRadius(t, valid) * source.GetLensApertureFNumber(t, valid);

        // A shifted lens is a sheared view, whose axis is longer than the distance to the plane in focus.
        if (const Point2 offset = source.GetFilmPlaneOffset(t, valid); offset != Point2()) {
            const float viewWidth =
                focus / source.GetEffectiveLensFocalLength(t, valid) * source.GetFilmWidth(t, valid);
            const float axisLength = std::hypot(offset.x * viewWidth, offset.y * viewWidth, focus);
            float& fov = camera.fieldOfView[sample];
            fov = 2.f * std::atan(std::tan(fov / 2.f) * focus / axisLength);
            camera.focusDistance[sample] = axisLength;
        }
    }
}

void overrideExposure(IPhysicalCamera& source, const TimeValue t, MaxSettings& settings) {
    Interval valid = FOREVER;
    const auto overrideInRange = [&settings](const PropertyId id, const float value) {
        settings.setOverride(id, PropertyDescriptor::get(id)->clamp(value));
    };
    overrideInRange(Prop::EXPOSURE_EV, -source.GetEffectiveEV(t, valid));
    overrideInRange(Prop::ISO, source.GetEffectiveISO(t, valid));

    const float gamma = settings.get(Prop::LEGACY_GAMMA, t).asFloat();
    const auto neutralize = [gamma](const float white) {
        const float factor = white > 0.f ? 1.f / white : 0.f;
        return gamma > 0.f ? std::pow(factor, 1.f / gamma) : factor;
    };
    const Color white = source.GetWhitePoint(t, valid);
    settings.setOverride(Prop::COLOR_TINT, Rgb(neutralize(white.r), neutralize(white.g), neutralize(white.b)));
}

void overrideSettings(IPhysicalCamera& source, const RenderParams& params, MaxSettings& settings) {
    const TimeValue t = params.time;
    Interval valid = FOREVER;
    settings.setOverride(Prop::F_STOP, source.GetLensApertureFNumber(t, valid));
    settings.setOverride(Prop::SHUTTER_SPEED, float(GetFrameRate()) / source.GetShutterDurationInFrames(t, valid));
    if (dynamic_cast<IPhysicalCameraToneOperator*>(params.exposureControl) && params.exposureControl->Active(t)) {
        overrideExposure(source, t, settings);
    }
    if (const float amount = source.GetExposureVignettingAmount(t, valid); amount > 0.f) {
        const float strength = std::pow(std::min(amount / FULL_VIGNETTING, 1.f), 0.25f);
        settings.setOverride(Prop::VIGNETTE_INTENSITY, strength);
        settings.setOverride(Prop::VIGNETTE_FALLOFF, strength);
    }
}

void applyDistortion(IPhysicalCamera& source, const TimeValue t, CameraData& camera) {
    Interval valid = FOREVER;
    switch (source.GetLensDistortionType(t, valid)) {
    case IPhysicalCamera::LensDistortionType::None:
        camera.distortionKind = DistortionKind::NONE;
        break;
    case IPhysicalCamera::LensDistortionType::Cubic:
        camera.distortionKind = DistortionKind::AMOUNT;
        camera.distortionStrength = source.GetLensDistortionCubicAmount(t, valid);
        break;
    case IPhysicalCamera::LensDistortionType::Texture:
        camera.distortionKind = DistortionKind::IMAGE;
        if (Texmap* map = source.GetLensDistortionTexture(t, valid)) {
            camera.distortionImage = Utils::renderLensMap(*map, DISTORTION_IMAGE_SIZE, t);
        }
        break;
    }
}

void applyBokeh(IPhysicalCamera& source, const TimeValue t, const MaxSettings& settings, CameraData& camera) {
    Interval valid = FOREVER;
    camera.bokehShape = BokehShape::CIRCULAR;
    camera.bladeRotation = 0.f;
    switch (source.GetBokehShape(t, valid)) {
    case IPhysicalCamera::BokehShape::Circular:
        break;
    case IPhysicalCamera::BokehShape::Bladed:
        camera.bokehShape = BokehShape::BLADED;
        camera.bladeCount = source.GetBokehNumberOfBlades(t, valid);
        camera.bladeRotation = DegToRad(source.GetBokehBladesRotationDegrees(t, valid));
        break;
    case IPhysicalCamera::BokehShape::Texture:
        if (Texmap* map = source.GetBokehTexture(t, valid)) {
            camera.bokehImage = Utils::renderLensMap(*map, settings.get(Prop::DOF_BOKEH_RESOLUTION, t).asInt(), t);
            camera.bokehImageAffectsExposure = source.GetBokehTextureAffectExposure(t, valid);
            camera.bokehShape = camera.bokehImage.isEmpty() ? BokehShape::CIRCULAR : BokehShape::IMAGE;
        }
        break;
    default:
        TAMRIX_STOP();
    }
    const float bias = source.GetBokehCenterBias(t, valid);
    camera.centerBias = std::log(bias > 0.f ? bias + 1.f : 1.f / (1.f - bias));
    camera.vignetting = source.GetBokehOpticalVignetting(t, valid);
    camera.anisotropy = source.GetBokehAnisotropy(t, valid);
}

} // namespace

void applyPhysicalCamera(IPhysicalCamera& source, const RenderParams& params, MaxSettings& settings,
                         CameraData& camera) {
    const TimeValue t = params.time;
    sampleLens(source, params, camera);
    overrideSettings(source, params, settings);

    Interval valid = FOREVER;
    camera.fNumber = source.GetLensApertureFNumber(t, valid);
    camera.filmWidth = source.GetFilmWidth(t, valid);
    camera.dofEnabled = source.GetDOFEnabled(t, valid);
    applyDistortion(source, t, camera);
    applyBokeh(source, t, settings, camera);
}

} // namespace Tamrix
