#include <host/camera.h>

#include "standins/host/src/objects/blockcamera.h"

RefResult CameraObject::EvalCameraState(const TimeValue t, Interval& valid, CameraState* state) {
    *state = {
        .isOrtho = IsOrtho(),
        .fov = GetFOV(t, valid),
        .tdist = GetTDist(t, valid),
        .manualClip = GetManualClip(),
        .hither = GetClipDist(t, CAM_HITHER_CLIP, valid),
        .yon = GetClipDist(t, CAM_YON_CLIP, valid),
        .nearRange = GetEnvRange(t, ENV_NEAR_RANGE, valid),
        .farRange = GetEnvRange(t, ENV_FAR_RANGE, valid),
    };
    return REF_SUCCEED;
}

namespace HostStandin {

std::vector<ParamRow> CameraParams::withCommonRows(std::vector<ParamRow> rows) {
    const ParamRow common[] = {
        worldParam(TARGET_DISTANCE, u"targetDistance", 160.f).range(0.001, 1e30).animatable(),
        boolParam(ORTHO, u"orthoProjection"),
        boolParam(MANUAL_CLIP, u"clipManually"),
        worldParam(NEAR_CLIP, u"nearclip", 1.f).range(0, 1e30).animatable(),
        worldParam(FAR_CLIP, u"farclip", 1000.f).range(0, 1e30).animatable(),
        worldParam(NEAR_RANGE, u"nearrange", 0.f).range(0, 1e30).animatable(),
        worldParam(FAR_RANGE, u"farrange", 1000.f).range(0, 1e30).animatable(),
        boolParam(SHOW_RANGES, u"showRanges"),
        boolParam(SHOW_CONE, u"showCone"),
        boolParam(SHOW_HORIZON, u"showHorizon"),
        boolParam(MULTI_PASS, u"mpassEnabled"),
    };
    rows.insert(rows.end(), std::begin(common), std::end(common));
    return rows;
}

namespace {

class FreeCamera final : public BlockCamera<GenCamera> {
public:
    static constexpr ParamID FOV = FIRST_OWN_PARAM;

    FreeCamera();

    GenCamera* NewCamera(const int type) override {
        auto* camera = new FreeCamera;
        camera->SetType(type);
        return camera;
    }

    float GetFOV(const TimeValue t, Interval& valid) override { return param<float>(FOV, t, valid); }
    void SetFOV(const TimeValue t, const float radians) override { block->SetValue(FOV, t, radians); }
    Control* GetFOVControl() override { return block->GetControllerByID(FOV); }
    BOOL SetFOVControl(Control* controller) override { return block->SetControllerByID(FOV, 0, controller); }
};

BuiltInClass<FreeCamera> cameraClass(CAMERA_CLASS_ID, {SIMPLE_CAM_CLASS_ID, 0}, u"Freecamera");
const std::vector<ParamRow> CAMERA_PARAMS = CameraParams::withCommonRows({
    angleParam(FreeCamera::FOV, u"fov", DegToRad(45.f)).range(0.001, 175).animatable(),
});
ParamBlockDesc2 cameraBlock({.name = u"CameraParameters", .classDesc = &cameraClass}, CAMERA_PARAMS);

FreeCamera::FreeCamera() : BlockCamera(cameraClass) {}

} // namespace
} // namespace HostStandin
