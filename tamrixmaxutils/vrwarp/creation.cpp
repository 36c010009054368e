// A click places the helper and a drag sets the size of its icon.

#include "tamrixmaxutils/vrwarp/vrwarp.h"

#include <host/viewport.h>

#include <algorithm>

namespace Tamrix {

namespace {

/// The node's scale while the first point is held.
constexpr float FIRST_POINT_SCALE = 0.01f;
constexpr float SMALLEST_SIZE = 0.0001f;

class WarpMouseCallBack final : public CreateMouseCallBack {
public:
    void setWarp(VrWarpObject* const newWarp) { warp = newWarp; }

    int proc(ViewExp* const view, const int message, const int point, int, IPoint2 mouse, Matrix3& tm) override {
        if (message == MOUSE_ABORT) {
            return CREATE_ABORT;
        }
        if (message == MOUSE_FREEMOVE) {
            view->SnapPreview(mouse, mouse, nullptr, SNAP_IN_PLANE);
            return CREATE_CONTINUE;
        }
        if (message != MOUSE_POINT && message != MOUSE_MOVE) {
            return CREATE_CONTINUE;
        }
        const Point3 position = view->SnapPoint(mouse, mouse, nullptr, SNAP_IN_PLANE);
        if (point == 0) {
            centre = position;
            tm.SetTrans(centre);
            tm.Scale(Point3(FIRST_POINT_SCALE, FIRST_POINT_SCALE, FIRST_POINT_SCALE));
            return CREATE_CONTINUE;
        }
        if (point != 1) {
            return CREATE_CONTINUE;
        }
        tm = TransMatrix(centre);
        warp->GetParamBlock(0)->SetValue(VrWarpParam::VIEWPORT_SIZE, 0,
                                         std::max(SMALLEST_SIZE, Length(position - centre)));
        return message == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    }

private:
    VrWarpObject* warp = nullptr;
    Point3 centre;
};

} // namespace

CreateMouseCallBack* VrWarpObject::GetCreateMouseCallBack() {
    static WarpMouseCallBack callback;
    callback.setWarp(this);
    return &callback;
}

} // namespace Tamrix
