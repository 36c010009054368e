#include "tamrixmaxshared/views.h"

#include "tamrixmaxshared/contract/camera.h"

#include <host/camera.h>
#include <host/graphicswindow.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/viewport.h>

namespace Tamrix::Utils {
namespace {

Vector2 fitInto(const Vector2 room) {
    const float aspect = GetCOREInterface()->GetRendImageAspect();
    return room.x > room.y * aspect ? Vector2(room.y * aspect, room.y) : Vector2(room.x, room.x / aspect);
}

Matrix3 getWorldToView(const ViewExp& view) {
    Matrix3 tm;
    view.GetAffineTM(tm);
    return tm;
}

void takeRangesFrom(INode& camera, ViewParams& params) {
    const TimeValue t = GetCOREInterface()->GetTime();
    auto* object = dynamic_cast<CameraObject*>(camera.EvalWorldState(t).obj);
    if (!object) {
        return;
    }
    CameraState state;
    Interval valid = FOREVER;
    object->EvalCameraState(t, valid, &state);
    params.nearRange = state.nearRange;
    params.farRange = state.farRange;
    if (state.manualClip) {
        params.hither = state.hither;
        params.yon = state.yon;
    }
}

} // namespace

Pixel fitToRenderAspect(const Pixel size) {
    const Vector2 fitted = fitInto({float(size.x), float(size.y)});
    return max(Pixel(int(std::lround(fitted.x)), int(std::lround(fitted.y))), Pixel::ONE);
}

Optional<SafeFrameRect> getSafeFrameRect(ViewExp* view) {
    if (!view->getSafeFrameDisplay()) {
        return {};
    }
    GraphicsWindow& window = *view->getGW();
    const Vector2 room(float(window.getWinSizeX()), float(window.getWinSizeY()));
    const Vector2 margin = (room - fitInto(room)) / 2.f;
    return SafeFrameRect{margin, room - margin};
}

ViewParams makeViewParams(ViewExp* view, INode*& camera) {
    ViewParams params;
    params.prevAffineTM = params.affineTM = getWorldToView(*view);
    params.fov = view->GetFOV();
    params.distance = view->GetFocalDist();
    if (!view->IsPerspView()) {
        params.projType = PROJ_PARALLEL;
        params.zoom = 2.f * std::tan(params.fov / 2.f) * params.distance / VIEW_DEFAULT_WIDTH;
    }
    camera = view->GetViewCamera();
    if (camera) {
        takeRangesFrom(*camera, params);
    }
    return params;
}

INode* createCameraFromView(ViewExp& view, const TimeValue t) {
    Interface& ip = *GetCOREInterface();
    auto* camera = static_cast<CameraObject*>(ip.CreateInstance(CAMERA_CLASS_ID, TAMRIX_CAMERA_CLASS_ID));
    if (!camera) {
        return nullptr;
    }
    // In this order, because the width of an orthographic camera follows from the other two.
    camera->SetOrtho(!view.IsPerspView());
    camera->SetTDist(t, view.GetFocalDist());
    camera->SetFOV(t, view.GetFOV());

    // A target made with the node would stay behind at the origin, and the camera would go on looking at it.
    IParamBlock2& block = *camera->GetParamBlock(0);
    const int targeted = block.GetInt(CameraParam::TARGETED, t);
    block.SetValue(CameraParam::TARGETED, t, FALSE);
    INode* node = ip.CreateObjectNode(camera);
    node->SetNodeTM(t, Inverse(getWorldToView(view)));
    block.SetValue(CameraParam::TARGETED, t, targeted);

    view.SetViewCamera(node);
    return node;
}

} // namespace Tamrix::Utils
