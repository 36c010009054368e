// The host's camera interface, answered from the parameter block.

#include "tamrixmaxutils/camera/camera.h"
#include "tamrixmaxutils/camera/optics.h"

#include <host/control.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/node.h>

namespace Tamrix {

namespace {

using Param = CameraParam;

/// Just below a straight angle, whose tangent is infinite.
constexpr float MAX_FOV = 3.1415918f;
constexpr float MIN_DISTANCE = 1e-4f;
/// For a node that is scaled to nothing.
constexpr float FAR_AWAY = 1e6f;
/// Two target distances closer than this, relative to the larger, are the same one rounded.
constexpr float ROUNDING_TOLERANCE = 1e-4f;
constexpr float SMALLEST_MAGNITUDE = 1e-6f;

ParamID clipParamId(const int which) {
    TAMRIX_CHECK(which == CAM_HITHER_CLIP || which == CAM_YON_CLIP);
    return which == CAM_HITHER_CLIP ? Param::CLIPPING_NEAR : Param::CLIPPING_FAR;
}

ParamID enviroParamId(const int which) {
    TAMRIX_CHECK(which == ENV_NEAR_RANGE || which == ENV_FAR_RANGE);
    return which == ENV_NEAR_RANGE ? Param::ENVIRO_NEAR : Param::ENVIRO_FAR;
}

template <typename T>
T read(const IParamBlock2& block, const ParamID id, const TimeValue t, Interval& valid) {
    T value = {};
    block.GetValue(id, t, value, valid);
    return value;
}

/// A switch or a choice.
void setNow(IParamBlock2& block, const ParamID id, const auto value) {
    block.SetValue(id, GetCOREInterface()->GetTime(), int(value));
}

bool differBeyondRounding(const float a, const float b) {
    return std::abs(a - b) / std::max({std::abs(a), std::abs(b), SMALLEST_MAGNITUDE}) > ROUNDING_TOLERANCE;
}

} // namespace

RefResult Camera::EvalCameraState(const TimeValue t, Interval& valid, CameraState* const state) {
    *state = {
        .isOrtho = IsOrtho(),
        .fov = at(0).isOn(Param::USE_LEGACY_TILT_SHIFT) ? GetFOV(t) : getShiftedView(t).fov,
        .tdist = GetTDist(t, valid),
        .horzLine = GetHorzLineState(),
        .manualClip = GetManualClip(),
        .hither = GetClipDist(t, CAM_HITHER_CLIP, valid),
        .yon = GetClipDist(t, CAM_YON_CLIP, valid),
        .nearRange = GetEnvRange(t, ENV_NEAR_RANGE, valid),
        .farRange = GetEnvRange(t, ENV_FAR_RANGE, valid),
    };
    return REF_SUCCEED;
}

GenCamera* Camera::NewCamera(const int type) {
    auto* const camera = new Camera(classDesc);
    if (type != FREE_CAMERA) {
        setNow(*camera->pblock, Param::TARGETED, true);
    }
    return camera;
}

int Camera::Type() {
    if (IsOrtho()) {
        return PARALLEL_CAMERA;
    }
    return now().isOn(Param::TARGETED) ? TARGETED_CAMERA : FREE_CAMERA;
}

void Camera::SetType(const int type) {
    TAMRIX_CHECK(type == FREE_CAMERA || type == TARGETED_CAMERA || type == PARALLEL_CAMERA);
    setNow(*pblock, Param::TARGETED, type == TARGETED_CAMERA);
    SetOrtho(type == PARALLEL_CAMERA);
}

BOOL Camera::IsOrtho() {
    return now().is(Param::PROJECTION, ProjectionType::ORTHOGRAPHIC);
}

void Camera::SetOrtho(const BOOL ortho) {
    setNow(*pblock, Param::PROJECTION, ortho ? ProjectionType::ORTHOGRAPHIC : ProjectionType::PERSPECTIVE);
}

float Camera::evalFov(const TimeValue t) const {
    const BlockValues values = at(t);
    const auto source = values.as<FovSource>(Param::FOV_SOURCE);
    TAMRIX_CHECK(source == FovSource::ANGLE || source == FovSource::FOCAL_LENGTH);
    const float fov = source == FovSource::ANGLE
                          ? values[Param::FOV]
                          : angleOfView(values[Param::SENSOR_WIDTH], values[Param::FOCAL_LENGTH]);
    return std::min(fov / values[Param::ZOOM_FACTOR], MAX_FOV);
}

float Camera::GetFOV(const TimeValue t, Interval&) {
    const BlockValues values = at(t);
    if (values.is(Param::PROJECTION, ProjectionType::ORTHOGRAPHIC)) {
        return angleOfView(values[Param::ORTHO_VIEW_SIZE], values[Param::TARGET_DISTANCE]);
    }
    return evalFov(t);
}

void Camera::SetFOV(const TimeValue t, const float radians) {
    const BlockValues values = at(t);
    if (values.is(Param::PROJECTION, ProjectionType::ORTHOGRAPHIC)) {
        setOrthoSizeFromFov(radians, t);
    } else if (values.is(Param::FOV_SOURCE, FovSource::ANGLE)) {
        pblock->SetValue(Param::FOV, t, radians);
    } else {
        TAMRIX_CHECK(values.is(Param::FOV_SOURCE, FovSource::FOCAL_LENGTH));
        pblock->SetValue(Param::FOCAL_LENGTH, t, focalLengthFor(radians, values[Param::SENSOR_WIDTH]));
    }
}

void Camera::setOrthoSizeFromFov(const float fov, const TimeValue t) {
    pblock->SetValue(Param::ORTHO_VIEW_SIZE, t, widthOfView(fov, GetTDist(t)));
}

Control* Camera::GetFOVControl() {
    return pblock->GetControllerByID(Param::FOV);
}

BOOL Camera::SetFOVControl(Control* const controller) {
    return pblock->SetControllerByID(Param::FOV, 0, controller);
}

float Camera::GetTDist(const TimeValue t, Interval& valid) {
    return read<float>(*pblock, Param::TARGET_DISTANCE, t, valid);
}

void Camera::SetTDist(const TimeValue t, const float distance) {
    pblock->SetValue(Param::TARGET_DISTANCE, t, distance);
}

float Camera::getTargetDistance(const INode& node, const TimeValue t) const {
    if (!node.GetTarget()) {
        return at(t)[Param::TARGET_DISTANCE];
    }
    const Matrix3 tm = node.GetNodeTM(t);
    const float distance = Length(node.GetTarget()->GetNodeTM(t).GetTrans() - tm.GetTrans());
    const float scale = Length(tm.GetRow(2));
    return scale > 0.f ? std::max(distance / scale, MIN_DISTANCE) : FAR_AWAY;
}

float Camera::getFocusDistance(const INode& node, const TimeValue t) const {
    if (at(t).is(Param::FOCUS_SOURCE, FocusSource::DISTANCE)) {
        return at(t)[Param::FOCUS_DISTANCE];
    }
    const INode* const subject = pblock->GetINode(Param::FOCUS_NODE, t);
    if (!subject) {
        return getTargetDistance(node, t);
    }
    const Matrix3 tm = node.GetNodeTM(t);
    const Point3 lineOfSight = Normalize(-tm.GetRow(2));
    return std::max(DotProd(subject->GetNodeTM(t).GetTrans() - tm.GetTrans(), lineOfSight), MIN_DISTANCE);
}

void Camera::UpdateTargDistance(const TimeValue t, INode* const node) {
    if (std::exchange(lastTargetDistanceTime, t) != t) {
        node->InvalidateTM();
    }
    if (const float distance = getTargetDistance(*node, t); differBeyondRounding(distance, GetTDist(t))) {
        setFloatParamNow(Param::TARGET_DISTANCE, distance, t);
    }
}

void Camera::setFloatParamNow(const ParamID id, float value, const TimeValue t) {
    const SuspendAll suspended;
    if (Control* const controller = pblock->GetControllerByID(id)) {
        controller->SetValue(t, &value, TRUE, CTRL_ABSOLUTE);
    } else {
        pblock->GetPB2Value(id).f = value;
    }
    pblock->GetDesc()->InvalidateUI(*pblock, id);
}

int Camera::GetManualClip() {
    return now().isOn(Param::ENABLE_CLIPPING);
}

void Camera::SetManualClip(const int on) {
    setNow(*pblock, Param::ENABLE_CLIPPING, on != 0);
}

float Camera::GetClipDist(const TimeValue t, const int which, Interval& valid) {
    return read<float>(*pblock, clipParamId(which), t, valid);
}

void Camera::SetClipDist(const TimeValue t, const int which, const float distance) {
    pblock->SetValue(clipParamId(which), t, distance);
}

float Camera::GetEnvRange(const TimeValue t, const int which, Interval& valid) {
    return read<float>(*pblock, enviroParamId(which), t, valid);
}

void Camera::SetEnvRange(const TimeValue t, const int which, const float distance) {
    pblock->SetValue(enviroParamId(which), t, distance);
}

BOOL Camera::GetEnvDisplay() {
    return now().isOn(Param::SHOW_ENVIRO_RANGES);
}

void Camera::SetEnvDisplay(const BOOL show, const int notify) {
    setNow(*pblock, Param::SHOW_ENVIRO_RANGES, show != FALSE);
    if (notify) {
        NotifyDependents(FOREVER, PART_OBJ, REFMSG_CHANGE);
    }
}

int Camera::GetConeState() {
    return !now().is(Param::SHOW_CONE, ConeDisplay::NEVER);
}

void Camera::SetConeState(const int show) {
    setNow(*pblock, Param::SHOW_CONE, show ? ConeDisplay::WHEN_SELECTED : ConeDisplay::NEVER);
}

int Camera::GetHorzLineState() {
    return now().isOn(Param::SHOW_HORIZON_LINE);
}

void Camera::SetHorzLineState(const int show) {
    setNow(*pblock, Param::SHOW_HORIZON_LINE, show != 0);
}

BOOL Camera::GetDOFEnable(const TimeValue t, Interval& valid) {
    return read<int>(*pblock, Param::ENABLE_DOF, t, valid);
}

void Camera::SetDOFEnable(const TimeValue t, const BOOL on) {
    pblock->SetValue(Param::ENABLE_DOF, t, on);
}

float Camera::GetDOFFStop(const TimeValue t, Interval& valid) {
    return read<float>(*pblock, Param::F_STOP, t, valid);
}

void Camera::SetDOFFStop(const TimeValue t, const float fStop) {
    pblock->SetValue(Param::F_STOP, t, fStop);
}

} // namespace Tamrix
