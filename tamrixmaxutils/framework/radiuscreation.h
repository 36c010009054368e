#pragma once

// Creation by mouse of an object that a click places and a drag sizes: the first point is the centre, the second's
// distance from it the radius.

#include <host/viewport.h>

#include <algorithm>

namespace Tamrix {

class RadiusCreateCallback : public CreateMouseCallBack {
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
        tm = TransMatrix(centre);
        applyRadius(std::max(SMALLEST_RADIUS, Length(position - centre)), tm);
        return message == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    }

protected:
    ~RadiusCreateCallback() = default;

    /// The node's transform is the centre's translation when this is called.
    virtual void applyRadius(float radius, Matrix3& tm) = 0;

private:
    /// The node's scale while the first point is held.
    static constexpr float FIRST_POINT_SCALE = 0.01f;
    /// A drag of no length still gives a size.
    static constexpr float SMALLEST_RADIUS = 0.0001f;

    Point3 centre;
};

} // namespace Tamrix
