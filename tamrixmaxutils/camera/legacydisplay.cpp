// The camera in viewports that draw and hit-test through a graphics window.

#include "tamrixmaxutils/camera/camera.h"
#include "tamrixmaxutils/viewport/drawing.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/renderlimits.h"

#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

namespace {

constexpr DWORD WIRE_LIMITS = GW_WIREFRAME | GW_EDGES_ONLY;
constexpr DWORD TRANSLUCENT_LIMITS = GW_TRANSPARENT_PASS | GW_TRANSPARENCY | GW_SHADE_CTRL | GW_ILLUM;

/// How near a click has to come, in pixels.
constexpr int HIT_TOLERANCE = 4;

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

void drawNodeTargetLine(GraphicsWindow& gw, const INode& node, const TimeValue t) {
    const Matrix3 tm = node.GetNodeTM(t);
    gw.setTransform(tm);
    TargetableObject::drawLegacyTargetLine(&gw, &node, t, Length(tm.GetRow(2)));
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
    drawNodeTargetLine(gw, *node, t);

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
    HitRegion region;
    MakeHitRegion(region, type, crossing, HIT_TOLERANCE, point);
    const RenderLimitsGuard picking(gw, (gw.getRndLimits() & ~GW_ILLUM) | GW_PICK);

    gw.setTransform(getIconTransform(node->GetNodeTM(t), *view, t));
    if (getIconBoxMesh().select(&gw, gw.getMaterial(), &region, flags & HIT_ABORTONHIT)) {
        return TRUE;
    }
    gw.setHitRegion(&region);
    gw.clearHitCode();
    drawNodeTargetLine(gw, *node, t);
    if (gw.checkHitCode()) {
        node->SetTargetNodePair(TRUE);
    }
    return gw.checkHitCode();
}

} // namespace Tamrix
