#include <host/camera.h>
#include <host/lifecycle.h>
#include <host/node.h>
#include <host/renderdriver.h>
#include <host/viewport.h>

namespace HostStandin {
namespace {

ViewParams lookingThrough(const Matrix3& worldToView, const bool isPerspective, const float fov, const float distance) {
    ViewParams view;
    view.prevAffineTM = view.affineTM = worldToView;
    view.projType = isPerspective ? PROJ_PERSPECTIVE : PROJ_PARALLEL;
    view.fov = fov;
    view.distance = distance;
    view.zoom = isPerspective ? 1.f : 2.f * std::tan(fov / 2.f) * distance / VIEW_DEFAULT_WIDTH;
    return view;
}

} // namespace

ViewParams viewThrough(INode& camera, const TimeValue t) {
    auto* object = dynamic_cast<CameraObject*>(camera.EvalWorldState(t).obj);
    if (!object) {
        throw HostError(u"\"" + MSTR(camera.GetName()) + u"\" is not a camera");
    }
    CameraState state;
    Interval valid = FOREVER;
    object->EvalCameraState(t, valid, &state);

    Matrix3 placement = camera.GetObjTMAfterWSM(t);
    placement.NoScale();
    ViewParams view = lookingThrough(Inverse(placement), !state.isOrtho, state.fov, state.tdist);
    view.nearRange = state.nearRange;
    view.farRange = state.farRange;
    if (state.manualClip) {
        view.hither = state.hither;
        view.yon = state.yon;
    }
    return view;
}

ViewParams viewOf(ViewExp& viewport, const TimeValue t) {
    if (INode* camera = viewport.GetViewCamera()) {
        return viewThrough(*camera, t);
    }
    Matrix3 worldToView;
    viewport.GetAffineTM(worldToView);
    return lookingThrough(worldToView, viewport.IsPerspView(), viewport.GetFOV(), viewport.GetFocalDist());
}

} // namespace HostStandin
