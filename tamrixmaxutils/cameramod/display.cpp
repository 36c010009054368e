// The plane that the modifier's focus override brings into focus.

#include "tamrixmaxutils/cameramod/cameramod.h"

#include <host/camera.h>
#include <host/graphicswindow.h>
#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

namespace {

constexpr Color FOCUS_PLANE_COLOR(0.f, 0.f, 1.f);

/// The orthogonal factor of the polar decomposition: the mean of a matrix and its inverse transpose converges to it.
/// Unlike orthogonalising axis by axis, it favours none of them.
Matrix3 withoutScaleAndShear(Matrix3 tm) {
    constexpr int STEPS = 101;
    for (int step = 0; step < STEPS; ++step) {
        const Point3 x = tm.GetRow(0), y = tm.GetRow(1), z = tm.GetRow(2);
        const float determinant = DotProd(x, CrossProd(y, z));
        if (determinant == 0.f) {
            break;
        }
        tm.SetRow(0, (x + CrossProd(y, z) / determinant) / 2.f);
        tm.SetRow(1, (y + CrossProd(z, x) / determinant) / 2.f);
        tm.SetRow(2, (z + CrossProd(x, y) / determinant) / 2.f);
    }
    return tm;
}

} // namespace

Optional<CameraMod::FocusPlane> CameraMod::getFocusPlane(const TimeValue t, const INode& node) const {
    ::Object* const stack = node.GetObjectRef();
    auto* const camera = dynamic_cast<GenCamera*>(stack ? stack->FindBaseObject() : nullptr);
    if (!pblock->GetInt(CameraModParam::USE_OVERRIDE_FOCUS, t) || !camera ||
        !(camera->GetConeState() || node.Selected())) {
        return {};
    }
    Interface& host = *GetCOREInterface();
    const float distance = pblock->GetFloat(CameraModParam::FOCUS_DISTANCE, t);
    const float x = 2.f * std::tan(camera->GetFOV(t) / 2.f) * distance;
    const float y = x * float(host.GetRendWidth()) / float(host.GetRendHeight());
    return FocusPlane{withoutScaleAndShear(node.GetObjectTM(t)),
                      {{{x, y, -distance}, {x, -y, -distance}, {-x, -y, -distance}, {-x, y, -distance}}}};
}

int CameraMod::Display(const TimeValue t, INode* const node, ViewExp* const view, int /*flags*/) {
    if (const Optional<FocusPlane> plane = getFocusPlane(t, *node)) {
        GraphicsWindow& gw = *view->getGW();
        gw.setTransform(plane->toWorld);
        gw.setColor(LINE_COLOR, FOCUS_PLANE_COLOR);
        gw.polyline(int(plane->corners.size()), plane->corners.data(), nullptr, /*closed*/ true, nullptr);
    }
    return 0;
}

void CameraMod::GetWorldBoundBox(const TimeValue t, INode* const node, ViewExp*, Box3& box) {
    if (const Optional<FocusPlane> plane = getFocusPlane(t, *node)) {
        box.Init();
        for (const Point3& corner : plane->corners) {
            box += corner * plane->toWorld;
        }
    }
}

} // namespace Tamrix
