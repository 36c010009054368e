#include "tamrixmaxutils/sun/icon.h"
#include "tamrixmaxutils/sun/sunobject.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/picking.h"
#include "tamrixmaxutils/viewport/renderitems.h"
#include "tamrixmaxutils/viewport/renderlimits.h"

#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

using namespace MaxSDK::Graphics;

namespace {

/// The daylight system's own icon, which keeps its size on the screen, in screen units.
constexpr float DAYLIGHT_ICON_RADIUS = 16.f;
/// How many screen units span the width of a view.
constexpr float SCREEN_UNITS_PER_VIEW = 360.f;

/// A screen unit in world units at the depth of the node.
float getScreenUnit(const ViewExp& view, const INode& node, const TimeValue t) {
    return view.GetVPWorldWidth(node.GetObjectTM(t).GetTrans()) / SCREEN_UNITS_PER_VIEW;
}

SunIcon makeIcon(const IParamBlock2& block, INode* const node, const TimeValue t) {
    return {getSunDistance(node, t), block.GetFloat(SunParam::SIZE_MULTIPLIER, t),
            !node->GetTarget() && !isInDaylightSystem(node)};
}

/// The distance to a target is in world units, so the node's scale must not apply to it.
Matrix3 getIconTm(const INode& node, const TimeValue t) {
    Matrix3 tm = node.GetObjectTM(t);
    if (node.GetTarget()) {
        tm.NoScale();
    }
    return tm;
}

void drawIcon(GraphicsWindow& gw, const SunIcon& icon) {
    for (const SunIcon::Strip& strip : icon.getStrips()) {
        gw.polyline(strip.points.size(), strip.points.data(), nullptr, strip.closed, nullptr);
    }
}

} // namespace

int SunObject::Display(const TimeValue t, INode* const node, ViewExp* const view, int /*flags*/) {
    if (isInDaylightSystem(node)) {
        return 0;
    }
    GraphicsWindow* const gw = view->getGW();
    const RenderLimitsGuard limits(*gw, GW_WIREFRAME | GW_BACKCULL | GW_EDGES_ONLY | (gw->getRndMode() & GW_Z_BUFFER));
    gw->setColor(LINE_COLOR, Utils::getGizmoColor(node, pblock->GetInt(SunParam::ON, t)));
    gw->setTransform(getIconTm(*node, t));
    drawIcon(*gw, makeIcon(*pblock, node, t));
    drawLegacyTargetLine(gw, node, t, 1.f);
    return 0;
}

int SunObject::HitTest(const TimeValue t, INode* const node, const int type, const int crossing, int /*flags*/,
                       IPoint2* const point, ViewExp* const view) {
    GraphicsWindow* const gw = view->getGW();
    const PickingGuard picking(*gw, type, crossing, point);
    gw->setTransform(getIconTm(*node, t));

    const bool inDaylightSystem = isInDaylightSystem(node);
    SunIcon icon = makeIcon(*pblock, node, t);
    if (inDaylightSystem) {
        icon.diskRadius = icon.starRadius =
            getScreenUnit(*view, *node, t) * DAYLIGHT_ICON_RADIUS * view->NonScalingObjectSize();
    }
    drawIcon(*gw, icon);
    if (gw->checkHitCode()) {
        return TRUE;
    }

    if (!inDaylightSystem) {
        return hitTestTargetLine(gw, node, t, 1.f);
    }
    const Point3 beam[] = {{}, {0.f, 0.f, -icon.distance}};
    gw->polyline(int(std::size(beam)), beam, nullptr, false, nullptr);
    return gw->checkHitCode();
}

void SunObject::GetLocalBoundBox(const TimeValue t, INode* const node, ViewExp* const view, Box3& box) {
    const SunIcon icon = makeIcon(*pblock, node, t);
    const float radius =
        view && isInDaylightSystem(node) ? getScreenUnit(*view, *node, t) : std::max(icon.starRadius, icon.diskRadius);
    box = {{-radius, -radius, icon.getHeight() - icon.distance}, {radius, radius, icon.getHeight()}};
}

void SunObject::GetWorldBoundBox(const TimeValue t, INode* const node, ViewExp* const view, Box3& box) {
    GetLocalBoundBox(t, node, view, box);
    box = box * getIconTm(*node, t);
}

bool SunObject::UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext& nodeContext,
                                   IRenderItemContainer& items) {
    items.ClearAllRenderItems();
    INode* const node = nodeContext.GetRenderNode().GetMaxNode();
    if (isInDaylightSystem(node)) {
        return true;
    }
    using Options = Flags<LinesRenderItem::Option>;
    auto lines = std::make_shared<LinesRenderItem>(node->GetTarget() ? LinesRenderItem::Option::NO_SCALE : Options());
    lines->setColorFunction([this](INode* const shown, const TimeValue t) {
        return Utils::getGizmoColor(shown, pblock->GetInt(SunParam::ON, t));
    });
    for (const SunIcon::Strip& strip : makeIcon(*pblock, node, display.GetDisplayTime()).getStrips()) {
        lines->AddLineStrip(strip.points, Color(GetSelColor()), strip.closed, /*dashed*/ false);
    }
    Utils::addRenderItem(items, std::move(lines));
    drawTargetLine(items);
    return true;
}

} // namespace Tamrix
