// Creating a camera with the mouse: the press places it, and the drag its target or, without one, the camera itself.

#include "tamrixmaxutils/camera/camera.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

class Camera::CreateCallback final : public CreateMouseCallBack {
public:
    void bind(Camera& newCamera) { camera = &newCamera; }

    int proc(ViewExp* const view, const int message, const int point, int /*flags*/, IPoint2 mouse,
             Matrix3& tm) override {
        if (message == MOUSE_ABORT) {
            return CREATE_ABORT;
        }
        if (message != MOUSE_POINT && message != MOUSE_MOVE) {
            return CREATE_CONTINUE;
        }
        const Point3 snapped = view->SnapPoint(mouse, mouse, nullptr, SNAP_IN_3D);
        if (point == 0) {
            camera->placingTarget = camera->now().isOn(CameraParam::TARGETED);
            camera->displayEnabled = !camera->placingTarget;
            tm = TransMatrix(snapped);
            return CREATE_CONTINUE;
        }

        const TimeValue t = GetCOREInterface()->GetTime();
        camera->displayEnabled = true;
        if (camera->placingTarget) {
            placeTarget(view->MapCPToWorld(snapped), t);
        } else {
            tm.SetTrans(snapped);
        }
        // So that the camera frames the same at its target when it is made orthographic.
        camera->setOrthoSizeFromFov(camera->evalFov(t), t);
        if (message == MOUSE_MOVE) {
            return CREATE_CONTINUE;
        }
        camera->placingTarget = false;
        return CREATE_STOP;
    }

private:
    void placeTarget(const Point3& position, const TimeValue t) const {
        camera->updateTargetNode(CameraParam::TARGET_DISTANCE, true);
        if (INode* const node = camera->getCameraNode(); node && node->GetTarget()) {
            node->GetTarget()->SetNodeTM(t, TransMatrix(position));
            camera->UpdateTargDistance(t, node);
        }
    }

    Camera* camera = nullptr;
};

CreateMouseCallBack* Camera::GetCreateMouseCallBack() {
    static CreateCallback callback;
    callback.bind(*this);
    createdInteractively = true;
    return &callback;
}

} // namespace Tamrix
