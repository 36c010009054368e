// A click places the fractal and a drag sets its size: the node's scale, since the volume always fills the cube from
// -1 to 1 of its object space.

#include "tamrixmaxutils/fractal/fractalobject.h"

#include <host/viewport.h>

#include <algorithm>

namespace Tamrix {

namespace {

/// The node's scale while the first point is held.
constexpr float FIRST_POINT_SCALE = 0.01f;
constexpr float SMALLEST_RADIUS = 0.0001f;

class FractalCreateCallback final : public CreateMouseCallBack {
public:
    int proc(ViewExp* const view, const int message, const int point, int, IPoint2 mouse, Matrix3& tm) override {
        if (message == MOUSE_ABORT) {
            return CREATE_ABORT;
        }
        if (message == MOUSE_FREEMOVE) {
            view->SnapPreview(mouse, mouse, nullptr, SNAP_IN_PLANE);
            return CREATE_CONTINUE;
        }
        if ((message != MOUSE_POINT && message != MOUSE_MOVE) || point > 1) {
            return CREATE_CONTINUE;
        }
        const Point3 position = view->SnapPoint(mouse, mouse, nullptr, SNAP_IN_PLANE);
        if (point == 0) {
            centre = position;
            tm.SetTrans(centre);
            tm.Scale(Point3(FIRST_POINT_SCALE, FIRST_POINT_SCALE, FIRST_POINT_SCALE));
            return CREATE_CONTINUE;
        }
        const float radius = std::max(SMALLEST_RADIUS, Length(position - centre));
        tm = ScaleMatrix(Point3(radius, radius, radius)) * TransMatrix(centre);
        return message == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    }

    void setObject(FractalObject* const object) { fractal = object; }

private:
    FractalObject* fractal = nullptr;
    Point3 centre;
};

} // namespace

CreateMouseCallBack* FractalObject::GetCreateMouseCallBack() {
    static FractalCreateCallback callback;
    callback.setObject(this);
    return &callback;
}

} // namespace Tamrix
