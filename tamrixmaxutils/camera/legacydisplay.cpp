// The camera in viewports that draw and hit-test through a graphics window.

#include "tamrixmaxutils/camera/camera.h"
#include "tamrixmaxutils/viewport/drawing.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/picking.h"
#include "tamrixmaxutils/viewport/renderlimits.h"

#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

namespace {

constexpr DWORD WIRE_LIMITS = GW_WIREFRAME | GW_EDGES_ONLY;
constexpr DWORD TRANSLUCENT_LIMITS = GW_TRANSPARENT_PASS | GW_TRANSPARENCY | GW_SHADE_CTRL | GW_ILLUM;

DWORD withPresentZBuffer(const GraphicsWindow& gw, const DWORD limits) {
    return limits | (gw.getRndLimits() & GW_Z_BUFFER);
}

void fillTranslucently(const Mesh& mesh, const Color& color, const float opacity, ViewExp& view) {
    if (!view.IsWire() && Utils::isRetainedModeEnabled()) {
        GraphicsWindow& gw = *view.getGW();
        const RenderLimitsGuard translucent(gw, withPresentZBuffer(gw, TRANSLUCENT_LIMITS));
        const ::Material material{color, opacity};
        mesh.render(&gw, &material);
    }
}

} // namespace

int Camera::Display(const TimeValue t, INode* const node, ViewExp* const view, int /*flags*/) {
    UpdateTargDistance(t, node);
    if (view->GetViewCamera() == node || !displayEnabled) {
        return 0;
    }
    GraphicsWindow& gw = *view->getGW();
    const Matrix3 objectTm = node->GetObjectTM(t);
    {
        const RenderLimitsGuard wire(gw, withPresentZBuffer(gw, WIRE_LIMITS));
        gw.setTransform(getIconTransform(objectTm, *view, t));
        gw.setColor(LINE_COLOR, Utils::getNodeDisplayColor(node));
        iconMesh.render(&gw, gw.getMaterial());
    }
    const Matrix3 nodeTm = node->GetNodeTM(t);
    gw.setTransform(nodeTm);
    drawLegacyTargetLine(&gw, node, t, Length(nodeTm.GetRow(2)));

    gw.setTransform(objectTm);
    if (isConeVisible(*node, t)) {
        drawCone(*node, t, *view);
    }
    for (const ShownRange& range : getShownRanges(t)) {
        drawRangePlanes(range, *view);
    }
    return 0;
}

void Camera::drawCone(const INode& node, const TimeValue t, ViewExp& view) {
    view.getGW()->segments(getConeLines(node, t));
    makeQuadMesh(getConePoints(node, t), focusPlaneMesh);
    fillTranslucently(focusPlaneMesh, Utils::getNodeDisplayColor(&node), FOCUS_PLANE_OPACITY, view);
}

void Camera::drawRangePlanes(const ShownRange& range, ViewExp& view) {
    GraphicsWindow& gw = *view.getGW();
    gw.setColor(LINE_COLOR, range.planes.color);
    for (const int end : {0, 1}) {
        const Quad& corners = range.corners[end];
        gw.polyline(int(corners.size()), corners.data(), nullptr, /*closed*/ true, nullptr);
        makeQuadMesh(corners, range.planes.meshes[end]);
        fillTranslucently(range.planes.meshes[end], range.planes.color, RANGE_PLANE_OPACITY, view);
    }
}

int Camera::HitTest(const TimeValue t, INode* const node, const int type, const int crossing, const int flags,
                    IPoint2* const point, ViewExp* const view) {
    if (view->GetViewCamera() == node) {
        return FALSE;
    }
    GraphicsWindow& gw = *view->getGW();
    PickingGuard picking(gw, type, crossing, point);
    const Matrix3 nodeTm = node->GetNodeTM(t);
    gw.setTransform(getIconTransform(nodeTm, *view, t));
    if (getIconBoxMesh().select(&gw, gw.getMaterial(), picking.getRegion(), flags & HIT_ABORTONHIT)) {
        return TRUE;
    }
    gw.setTransform(nodeTm);
    return hitTestTargetLine(&gw, node, t, Length(nodeTm.GetRow(2)));
}

} // namespace Tamrix
