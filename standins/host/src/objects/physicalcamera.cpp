#include <host/physicalcamera.h>

#include "standins/host/src/objects/blockcamera.h"

#include <host/animation.h>
#include <host/material.h>
#include <host/units.h>

namespace HostStandin {
namespace {

/// The film speed for which exposure values are stated.
constexpr float REFERENCE_ISO = 100.f;

class PhysicalCamera final : public BlockCamera<IPhysicalCamera> {
public:
    enum : ParamID {
        FILM_WIDTH = FIRST_OWN_PARAM,
        FOCAL_LENGTH,
        F_NUMBER,
        USE_DOF,
        SHIFT_X,
        SHIFT_Y,
        SHUTTER_LENGTH,
        EXPOSURE_VALUE,
        WHITE_POINT,
        VIGNETTING,
        BOKEH_SHAPE,
        BLADES,
        BLADE_ROTATION,
        BOKEH_MAP,
        BOKEH_AFFECTS_EXPOSURE,
        CENTER_BIAS,
        OPTICAL_VIGNETTING,
        ANISOTROPY,
        DISTORTION_TYPE,
        DISTORTION_AMOUNT,
        DISTORTION_MAP,
    };

    PhysicalCamera();

    GenCamera* NewCamera(const int type) override {
        auto* camera = new PhysicalCamera;
        camera->SetType(type);
        return camera;
    }

    /// A shifted lens leans the view axis towards the new middle of the picture, and leaves the film as it is.
    ObjectState Eval(const TimeValue t) override {
        Interval valid = FOREVER;
        const Point2 lean = GetFilmPlaneOffset(t, valid) * 2.f * std::tan(GetFOV(t, valid) / 2.f);
        Matrix3 shear;
        shear.SetRow(2, Normalize({-lean.x, -lean.y, 1.f}));
        ObjectState state(this);
        state.SetTM(&shear, valid);
        return state;
    }

    float GetFOV(const TimeValue t, Interval& valid) override {
        return 2.f * std::atan(GetFilmWidth(t, valid) / (2.f * GetEffectiveLensFocalLength(t, valid)));
    }
    void SetFOV(const TimeValue t, const float radians) override {
        block->SetValue(FOCAL_LENGTH, t, block->GetFloat(FILM_WIDTH, t) / (2.f * std::tan(radians / 2.f)));
    }
    // It follows from the lens and the film, and has no controller of its own.
    Control* GetFOVControl() override { return nullptr; }
    BOOL SetFOVControl(Control*) override { return FALSE; }

    float GetFilmWidth(const TimeValue t, Interval& valid) override { return length(FILM_WIDTH, t, valid); }
    float GetEffectiveLensFocalLength(const TimeValue t, Interval& valid) override {
        return length(FOCAL_LENGTH, t, valid);
    }
    float GetFocusDistance(const TimeValue t, Interval& valid) override { return GetTDist(t, valid); }
    Point2 GetFilmPlaneOffset(const TimeValue t, Interval& valid) override {
        return {param<float>(SHIFT_X, t, valid), param<float>(SHIFT_Y, t, valid)};
    }
    float GetLensApertureRadius(const TimeValue t, Interval& valid) override {
        return GetEffectiveLensFocalLength(t, valid) / (2.f * GetLensApertureFNumber(t, valid));
    }
    float GetLensApertureFNumber(const TimeValue t, Interval& valid) override {
        return param<float>(F_NUMBER, t, valid);
    }
    bool GetDOFEnabled(const TimeValue t, Interval& valid) override { return param<int>(USE_DOF, t, valid); }

    float GetShutterDurationInFrames(const TimeValue t, Interval& valid) override {
        return param<float>(SHUTTER_LENGTH, t, valid);
    }
    /// The one that gives the exposure value with this aperture and shutter.
    float GetEffectiveISO(const TimeValue t, Interval& valid) override {
        const float seconds = GetShutterDurationInFrames(t, valid) / float(GetFrameRate());
        const float fNumber = GetLensApertureFNumber(t, valid);
        return REFERENCE_ISO * fNumber * fNumber / (seconds * std::exp2(GetEffectiveEV(t, valid)));
    }
    float GetEffectiveEV(const TimeValue t, Interval& valid) override { return param<float>(EXPOSURE_VALUE, t, valid); }
    Color GetWhitePoint(const TimeValue t, Interval& valid) override { return param<Color>(WHITE_POINT, t, valid); }
    float GetExposureVignettingAmount(const TimeValue t, Interval& valid) override {
        return param<float>(VIGNETTING, t, valid);
    }

    BokehShape GetBokehShape(const TimeValue t, Interval& valid) override {
        return BokehShape(param<int>(BOKEH_SHAPE, t, valid));
    }
    int GetBokehNumberOfBlades(const TimeValue t, Interval& valid) override { return param<int>(BLADES, t, valid); }
    float GetBokehBladesRotationDegrees(const TimeValue t, Interval& valid) override {
        return param<float>(BLADE_ROTATION, t, valid);
    }
    Texmap* GetBokehTexture(TimeValue, Interval&) override { return block->GetTexmap(BOKEH_MAP); }
    bool GetBokehTextureAffectExposure(const TimeValue t, Interval& valid) override {
        return param<int>(BOKEH_AFFECTS_EXPOSURE, t, valid);
    }
    float GetBokehCenterBias(const TimeValue t, Interval& valid) override {
        return param<float>(CENTER_BIAS, t, valid);
    }
    float GetBokehOpticalVignetting(const TimeValue t, Interval& valid) override {
        return param<float>(OPTICAL_VIGNETTING, t, valid);
    }
    float GetBokehAnisotropy(const TimeValue t, Interval& valid) override { return param<float>(ANISOTROPY, t, valid); }

    LensDistortionType GetLensDistortionType(const TimeValue t, Interval& valid) override {
        return LensDistortionType(param<int>(DISTORTION_TYPE, t, valid));
    }
    float GetLensDistortionCubicAmount(const TimeValue t, Interval& valid) override {
        return param<float>(DISTORTION_AMOUNT, t, valid);
    }
    Texmap* GetLensDistortionTexture(TimeValue, Interval&) override { return block->GetTexmap(DISTORTION_MAP); }

private:
    float length(const ParamID millimetres, const TimeValue t, Interval& valid) const {
        return param<float>(millimetres, t, valid) / float(GetMasterScale(UNITS_MILLIMETERS));
    }
};

using Param = PhysicalCamera;

BuiltInClass<PhysicalCamera> cameraClass(CAMERA_CLASS_ID, PHYSICAL_CAMERA_CLASS_ID, u"Physical");
const std::vector<ParamRow> CAMERA_PARAMS = CameraParams::withCommonRows({
    floatParam(Param::FILM_WIDTH, u"film_width_mm", 36.f).range(0.001, 1e6).animatable(),
    floatParam(Param::FOCAL_LENGTH, u"focal_length_mm", 40.f).range(0.001, 1e6).animatable(),
    floatParam(Param::F_NUMBER, u"f_number", 8.f).range(0.01, 1e3).animatable(),
    boolParam(Param::USE_DOF, u"use_dof"),
    percentParam(Param::SHIFT_X, u"horizontal_shift").animatable(),
    percentParam(Param::SHIFT_Y, u"vertical_shift").animatable(),
    floatParam(Param::SHUTTER_LENGTH, u"shutter_length_frames", 0.5f).range(1e-6, 1e6).animatable(),
    floatParam(Param::EXPOSURE_VALUE, u"exposure_value", 6.f).range(-100, 100).animatable(),
    colorParam(Param::WHITE_POINT, u"white_point", {1.f, 1.f, 1.f}).animatable(),
    floatParam(Param::VIGNETTING, u"vignetting_amount").range(0, 1e6).animatable(),
    intParam(Param::BOKEH_SHAPE, u"bokeh_shape").range(0, 2),
    intParam(Param::BLADES, u"bokeh_blades_number", 7).range(3, 100),
    floatParam(Param::BLADE_ROTATION, u"bokeh_blades_rotation_degrees").animatable(),
    texmapParam(Param::BOKEH_MAP, u"bokeh_texture"),
    boolParam(Param::BOKEH_AFFECTS_EXPOSURE, u"bokeh_texture_affect_exposure"),
    floatParam(Param::CENTER_BIAS, u"bokeh_center_bias").range(-100, 100).animatable(),
    floatParam(Param::OPTICAL_VIGNETTING, u"bokeh_optical_vignetting").range(-3, 3).animatable(),
    floatParam(Param::ANISOTROPY, u"bokeh_anisotropy").range(-1, 1).animatable(),
    intParam(Param::DISTORTION_TYPE, u"distortion_type").range(0, 2),
    floatParam(Param::DISTORTION_AMOUNT, u"distortion_cubic_amount").range(-1, 1).animatable(),
    texmapParam(Param::DISTORTION_MAP, u"distortion_texture"),
});
ParamBlockDesc2 cameraBlock({.name = u"PhysicalCameraParameters", .classDesc = &cameraClass}, CAMERA_PARAMS);

PhysicalCamera::PhysicalCamera() : BlockCamera(cameraClass) {}

} // namespace
} // namespace HostStandin
