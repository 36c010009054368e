// The light in the viewports: its surface, its gizmo and the line to its target, drawn at once or as render items.

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/lightemission.h"
#include "tamrixmaxutils/light/light.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/picking.h"
#include "tamrixmaxutils/viewport/renderitems.h"
#include "tamrixmaxutils/viewport/renderlimits.h"

#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

using namespace MaxSDK::Graphics;

namespace {

using Param = LightParam;

bool isOn(const Light& light, const TimeValue t) {
    return light.getBlock().GetInt(Param::ON, t);
}

bool isWireframe(const Light& light, const TimeValue t) {
    return light.getBlock().GetInt(Param::VIEWPORT_WIREFRAME, t);
}

/// A selected light keeps its own colour, so that the user sees what they edit.
Material getSurfaceLook(const Light& light, const INode& node, const TimeValue t) {
    if (!node.Selected() && node.IsFrozen()) {
        return {GetFreezeColor()};
    }
    if (!node.Selected() && !isOn(light, t)) {
        return {.Kd = {}, .opacity = 0.f};
    }
    return {light.getViewportColor(t)};
}

void drawGizmo(GraphicsWindow& gw, const Gizmo& gizmo) {
    for (const GizmoLine& line : gizmo) {
        gw.polyline(line.points.size(), line.points.data(), nullptr, line.closed, nullptr);
    }
}

Stack<Point3> getVisibleEdgeEnds(const Mesh& mesh) {
    Stack<Point3> ends;
    for (const auto& [from, to] : mesh.getVisibleEdges()) {
        ends.push(mesh.verts[from]);
        ends.push(mesh.verts[to]);
    }
    return ends;
}

} // namespace

Gizmo Light::makeGizmo(const TimeValue t) {
    if (ies.refresh(*pblock)) {
        pblock->GetDesc()->InvalidateUI();
    }
    const float size = pblock->GetFloat(Param::GIZMO_DISPLAY_SIZE, t);
    Gizmo gizmo;
    if (ies.getProfile() && pblock->GetInt(Param::IES_ON)) {
        const Bbox shapeBox = lightShape->getBoundingBox();
        gizmo = makeGonioWeb(*ies.getProfile(), size * distance(shapeBox.min, shapeBox.max) / 2.f);
    }
    if (gizmo.isEmpty()) {
        gizmo = makeRayGizmo(lightShape->getGizmoLines(t, size));
    }

    gizmoBox.Init();
    for (const GizmoLine& line : gizmo) {
        for (const Point3& point : line.points) {
            gizmoBox += point;
        }
    }
    return gizmo;
}

int Light::Display(const TimeValue t, INode* const node, ViewExp* const view, const int flags) {
    const Matrix3 tm = node->GetObjectTM(t);
    measureArea(t, tm);
    if (isDegenerateLight(*pblock, t)) {
        return 0;
    }
    GraphicsWindow& gw = *view->getGW();
    gw.setTransform(tm);
    gw.setColor(LINE_COLOR, Utils::getGizmoColor(node, isOn(*this, t)));
    {
        const RenderLimitsGuard limits(gw, gw.getRndLimits() | (isWireframe(*this, t) ? GW_WIREFRAME : 0));
        const Material look = getSurfaceLook(*this, *node, t);
        const RECT damage = view->GetDammageRect();
        getLightShape(t).getMesh(t).render(&gw, &look, flags & USE_DAMAGE_RECT ? &damage : nullptr);
    }
    drawGizmo(gw, makeGizmo(t));
    drawLegacyTargetLine(&gw, node, t, Length(tm.GetRow(2)));
    return 0;
}

int Light::HitTest(const TimeValue t, INode* const node, const int type, const int crossing, const int flags,
                   IPoint2* const point, ViewExp* const view) {
    const Matrix3 tm = node->GetObjectTM(t);
    measureArea(t, tm);
    if (isDegenerateLight(*pblock, t)) {
        return FALSE;
    }
    GraphicsWindow& gw = *view->getGW();
    gw.setTransform(tm);
    PickingGuard picking(gw, type, crossing, point, GW_WIREFRAME);
    drawGizmo(gw, makeGizmo(t));
    if (gw.checkHitCode() || hitTestTargetLine(&gw, node, t, Length(tm.GetRow(2)))) {
        return TRUE;
    }
    if (!isWireframe(*this, t)) {
        gw.setRndLimits(gw.getRndLimits() & ~GW_WIREFRAME);
    }
    return getLightShape(t).getMesh(t).select(&gw, gw.getMaterial(), picking.getRegion(), flags & HIT_ABORTONHIT);
}

void Light::GetLocalBoundBox(const TimeValue t, INode* const node, ViewExp*, Box3& box) {
    const Matrix3 tm = node->GetObjectTM(t);
    measureArea(t, tm);
    box = toBox3(lightShape->getBoundingBox());
    if (!gizmoBox.IsEmpty()) {
        box += gizmoBox;
    }
    if (const INode* const target = node->GetTarget()) {
        box += Point3(0.f, 0.f, -Length(target->GetObjectTM(t).GetTrans() - tm.GetTrans()));
    }
}

unsigned long Light::GetObjectDisplayRequirement() const {
    return ObjectDisplayRequireUpdatePerViewItems;
}

bool Light::UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext& nodeContext,
                               IRenderItemContainer& items) {
    items.ClearAllRenderItems();
    solidItems.ClearAllRenderItems();
    const INode* const node = nodeContext.GetRenderNode().GetMaxNode();
    if (!node) {
        return false;
    }
    const TimeValue t = display.GetDisplayTime();
    measureArea(t, node->GetObjectTM(t));
    if (isDegenerateLight(*pblock, t)) {
        return true;
    }
    addLineItems(t, *node, items);
    drawTargetLine(items);

    if (!isWireframe(*this, t)) {
        const AColor color(Color(getSurfaceLook(*this, *node, t).Kd), 1.f);
        const auto surface = std::make_shared<MeshRenderItem>(getLightShape(t).getMesh(t), color);
        surface->keepColor();
        Utils::addRenderItem(solidItems, surface);
    }
    return true;
}

void Light::addLineItems(const TimeValue t, const INode& node, IRenderItemContainer& items) {
    const Color color = Utils::getGizmoColor(&node, isOn(*this, t));
    const auto addLines = [&](const RenderItemVisibilityGroup group, const ConsolidationKey& key) {
        const auto lines = std::make_shared<LinesRenderItem>();
        lines->setColorFunction([this](INode* const shown, const TimeValue time) {
            return Utils::getGizmoColor(shown, isOn(*this, time));
        });
        Utils::addRenderItem(items, lines, group, {ConsolidationStrategy::SPLINE, &key});
        return lines;
    };

    addLines(isWireframe(*this, t) ? RenderItemVisible_Gizmo : RenderItemVisible_Wireframe, edgesKey)
        ->AddLineList(getVisibleEdgeEnds(getLightShape(t).getMesh(t)), color);

    const auto gizmoLines = addLines(RenderItemVisible_Gizmo, gizmoKey);
    for (const GizmoLine& line : makeGizmo(t)) {
        gizmoLines->AddLineStrip(line.points, color, line.closed, /*dashed*/ false);
    }
}

bool Light::UpdatePerViewItems(const UpdateDisplayContext& display, UpdateNodeContext&, UpdateViewContext& viewContext,
                               IRenderItemContainer& items) {
    if (viewContext.GetView()->IsWire() || isWireframe(*this, display.GetDisplayTime())) {
        return false;
    }
    items.AddRenderItems(solidItems);
    return true;
}

} // namespace Tamrix
