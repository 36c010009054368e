#include <host/camera.h>

#include "standins/host/src/objects/blockobject.h"
#include "standins/host/src/objects/iconobject.h"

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
namespace {

class FreeCamera final : public IconObject<BlockObject<GenCamera>> {
public:
    enum Param : ParamID {
        FOV,
        TARGET_DISTANCE,
        ORTHO,
        MANUAL_CLIP,
        NEAR_CLIP,
        FAR_CLIP,
        NEAR_RANGE,
        FAR_RANGE,
        SHOW_RANGES,
        SHOW_CONE,
        SHOW_HORIZON,
        MULTI_PASS,
    };

    FreeCamera();

    void InitNodeName(MSTR& name) override { name = u"Camera"; }

    RefResult EvalCameraState(const TimeValue t, Interval& valid, CameraState* state) override {
        const RefResult result = GenCamera::EvalCameraState(t, valid, state);
        state->horzLine = GetHorzLineState();
        return result;
    }

    GenCamera* NewCamera(const int type) override {
        auto* camera = new FreeCamera;
        camera->SetType(type);
        return camera;
    }
    int Type() override { return IsOrtho() ? PARALLEL_CAMERA : FREE_CAMERA; }
    void SetType(const int type) override { SetOrtho(type == PARALLEL_CAMERA); }
    BOOL IsOrtho() override { return block->GetInt(ORTHO); }
    void SetOrtho(const BOOL ortho) override { block->SetValue(ORTHO, 0, ortho); }

    float GetFOV(const TimeValue t, Interval& valid) override { return param<float>(FOV, t, valid); }
    void SetFOV(const TimeValue t, const float radians) override { block->SetValue(FOV, t, radians); }
    Control* GetFOVControl() override { return block->GetControllerByID(FOV); }
    BOOL SetFOVControl(Control* controller) override { return block->SetControllerByID(FOV, 0, controller); }

    float GetTDist(const TimeValue t, Interval& valid) override { return param<float>(TARGET_DISTANCE, t, valid); }
    void SetTDist(const TimeValue t, const float distance) override { block->SetValue(TARGET_DISTANCE, t, distance); }
    void UpdateTargDistance(const TimeValue t, INode* node) override {
        // Written without a message: it follows from a move that dependents have heard of.
        if (const INode* target = node->GetTarget()) {
            block->GetPB2Value(TARGET_DISTANCE).f =
                Length(target->GetNodeTM(t).GetTrans() - node->GetNodeTM(t).GetTrans());
        }
    }

    int GetManualClip() override { return block->GetInt(MANUAL_CLIP); }
    void SetManualClip(const int on) override { block->SetValue(MANUAL_CLIP, 0, on); }
    float GetClipDist(const TimeValue t, const int which, Interval& valid) override {
        return param<float>(clipParam(which), t, valid);
    }
    void SetClipDist(const TimeValue t, const int which, const float distance) override {
        block->SetValue(clipParam(which), t, distance);
    }

    float GetEnvRange(const TimeValue t, const int which, Interval& valid) override {
        return param<float>(rangeParam(which), t, valid);
    }
    void SetEnvRange(const TimeValue t, const int which, const float distance) override {
        block->SetValue(rangeParam(which), t, distance);
    }
    BOOL GetEnvDisplay() override { return block->GetInt(SHOW_RANGES); }
    void SetEnvDisplay(const BOOL show, int) override { block->SetValue(SHOW_RANGES, 0, show); }

    int GetConeState() override { return block->GetInt(SHOW_CONE); }
    void SetConeState(const int show) override { block->SetValue(SHOW_CONE, 0, show); }
    int GetHorzLineState() override { return block->GetInt(SHOW_HORIZON); }
    void SetHorzLineState(const int show) override { block->SetValue(SHOW_HORIZON, 0, show); }
    BOOL GetMultiPassEffectEnabled(const TimeValue t, Interval& valid) override {
        return param<int>(MULTI_PASS, t, valid);
    }

private:
    static Param clipParam(const int which) { return which == CAM_HITHER_CLIP ? NEAR_CLIP : FAR_CLIP; }
    static Param rangeParam(const int which) { return which == ENV_NEAR_RANGE ? NEAR_RANGE : FAR_RANGE; }
};

BuiltInClass<FreeCamera> cameraClass(CAMERA_CLASS_ID, {SIMPLE_CAM_CLASS_ID, 0}, u"Freecamera");
const ParamRow CAMERA_PARAMS[] = {
    angleParam(FreeCamera::FOV, u"fov", DegToRad(45.f)).range(0.001, 175).animatable(),
    worldParam(FreeCamera::TARGET_DISTANCE, u"targetDistance", 160.f).range(0.001, 1e30).animatable(),
    boolParam(FreeCamera::ORTHO, u"orthoProjection"),
    boolParam(FreeCamera::MANUAL_CLIP, u"clipManually"),
    worldParam(FreeCamera::NEAR_CLIP, u"nearclip", 1.f).range(0, 1e30).animatable(),
    worldParam(FreeCamera::FAR_CLIP, u"farclip", 1000.f).range(0, 1e30).animatable(),
    worldParam(FreeCamera::NEAR_RANGE, u"nearrange", 0.f).range(0, 1e30).animatable(),
    worldParam(FreeCamera::FAR_RANGE, u"farrange", 1000.f).range(0, 1e30).animatable(),
    boolParam(FreeCamera::SHOW_RANGES, u"showRanges"),
    boolParam(FreeCamera::SHOW_CONE, u"showCone"),
    boolParam(FreeCamera::SHOW_HORIZON, u"showHorizon"),
    boolParam(FreeCamera::MULTI_PASS, u"mpassEnabled"),
};
ParamBlockDesc2 cameraBlock({.name = u"CameraParameters", .classDesc = &cameraClass}, CAMERA_PARAMS);

FreeCamera::FreeCamera() : IconObject(cameraClass) {}

} // namespace
} // namespace HostStandin
