// A click places a volume grid and a drag sets the size of its icon.

#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include <host/interface.h>
#include <host/viewport.h>

namespace Tamrix {

namespace {

/// The icon's size while the first point is held.
constexpr float FIRST_POINT_SIZE = 0.001f;
constexpr float SMALLEST_SIZE = 0.0001f;

class VolumeGridCreateCallback final : public CreateMouseCallBack {
public:
    void setGrid(VolumeGrid* const newGrid) { grid = newGrid; }

    int proc(ViewExp* const view, const int message, const int point, int /*flags*/, IPoint2 mouse,
             Matrix3& tm) override {
        if (message == MOUSE_ABORT) {
            grid->endCreation();
            return CREATE_ABORT;
        }
        if (message == MOUSE_FREEMOVE) {
            view->SnapPreview(mouse, mouse, nullptr, SNAP_IN_PLANE);
        }
        if (message != MOUSE_POINT && message != MOUSE_MOVE) {
            return CREATE_CONTINUE;
        }
        const Point3 position = view->SnapPoint(mouse, mouse, nullptr, SNAP_IN_PLANE);
        IParamBlock2& block = *grid->GetParamBlock(0);
        if (point == 0) {
            centre = position;
            tm = TransMatrix(centre);
            block.SetValue(VolumeGridParam::VIEWPORT_ICON_SIZE, 0, FIRST_POINT_SIZE);
            return CREATE_CONTINUE;
        }
        const float distance = Length(position - centre);
        tm = TransMatrix(centre);
        block.SetValue(VolumeGridParam::VIEWPORT_ICON_SIZE, 0, std::max(SMALLEST_SIZE, distance));
        if (message != MOUSE_POINT) {
            return CREATE_CONTINUE;
        }
        grid->endCreation();
        return distance > 0.f ? CREATE_STOP : CREATE_ABORT;
    }

private:
    VolumeGrid* grid = nullptr;
    Point3 centre;
};

} // namespace

CreateMouseCallBack* VolumeGrid::GetCreateMouseCallBack() {
    static VolumeGridCreateCallback callback;
    callback.setGrid(this);
    return &callback;
}

} // namespace Tamrix
