// Three clicks make a sun: the point below it, its target, and its height.

#include "tamrixmaxutils/sun/sunobject.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

namespace {

class SunCreateCallback final : public CreateMouseCallBack {
public:
    void setSun(SunObject* const newSun) { sun = newSun; }

    int proc(ViewExp* const view, const int message, const int point, int /*flags*/, IPoint2 mouse,
             Matrix3& tm) override {
        if (message == MOUSE_ABORT) {
            return CREATE_ABORT;
        }
        if (message == MOUSE_FREEMOVE) {
            view->SnapPreview(mouse, mouse, nullptr, SNAP_IN_PLANE);
        }
        if (message != MOUSE_POINT && message != MOUSE_MOVE) {
            return CREATE_CONTINUE;
        }

        const Point3 position = view->SnapPoint(mouse, mouse, nullptr, SNAP_IN_PLANE) + LIFT;
        if (point == 0) {
            tm = TransMatrix(position);
            createTarget();
        }
        if (point < HEIGHT_POINT) {
            placeTarget(*view, position);
            return CREATE_CONTINUE;
        }
        tm[3].z = targetPosition.z + Length(position - targetPosition);
        return message == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    }

private:
    static constexpr int HEIGHT_POINT = 2;
    /// Keeps both from vanishing in a floor that lies on the construction plane.
    static constexpr Point3 LIFT{0.f, 0.f, 0.001f};

    /// Null as long as the host has made none.
    INode* findNode() const {
        ULONG handle = 0;
        sun->NotifyDependents(FOREVER, reinterpret_cast<PartID>(&handle), REFMSG_GET_NODE_HANDLE);
        return GetCOREInterface()->GetINodeByHandle(handle);
    }

    void createTarget() {
        sun->GetParamBlock(0)->SetValue(SunParam::TARGETED, 0, TRUE);
        if (const INode* const node = findNode(); node && !isInDaylightSystem(node)) {
            sun->updateTargetNode(SunParam::TARGET_DISTANCE, true);
        }
    }

    void placeTarget(const ViewExp& view, const Point3& position) {
        targetPosition = position;
        const INode* const node = findNode();
        if (INode* const target = node ? node->GetTarget() : nullptr) {
            target->SetNodeTM(GetCOREInterface()->GetTime(), TransMatrix(view.MapCPToWorld(position)));
        }
    }

    SunObject* sun = nullptr;
    /// In the space of the construction plane.
    Point3 targetPosition;
};

} // namespace

CreateMouseCallBack* SunObject::GetCreateMouseCallBack() {
    static SunCreateCallback callback;
    callback.setSun(this);
    return &callback;
}

} // namespace Tamrix
