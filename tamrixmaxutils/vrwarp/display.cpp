// The helper in the viewports: a wire cube with three axis lines, and in retained mode a line to the target camera
// while it is selected.

#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/picking.h"
#include "tamrixmaxutils/viewport/renderitems.h"
#include "tamrixmaxutils/vrwarp/vrwarp.h"

#include <host/graphicswindow.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/renderdevice.h>
#include <host/viewport.h>

#include <array>
#include <span>

namespace Tamrix {

using namespace MaxSDK::Graphics;
using Param = VrWarpParam;

namespace {

struct IconLines {
    std::array<Point3, 4> top;
    std::array<Point3, 4> bottom;
    /// Four vertical edges, then the three axes.
    std::array<std::array<Point3, 2>, 7> segments;
};

IconLines makeIcon(const float s) {
    const float h = s / 2.f;
    return {{{{-s, -s, s}, {-s, s, s}, {s, s, s}, {s, -s, s}}},
            {{{-s, -s, -s}, {-s, s, -s}, {s, s, -s}, {s, -s, -s}}},
            {{{{{-s, -s, -s}, {-s, -s, s}}},
              {{{s, -s, -s}, {s, -s, s}}},
              {{{s, s, -s}, {s, s, s}}},
              {{{-s, s, -s}, {-s, s, s}}},
              {{{-h, 0.f, 0.f}, {h, 0.f, 0.f}}},
              {{{0.f, -h, 0.f}, {0.f, h, 0.f}}},
              {{{0.f, 0.f, -h}, {0.f, 0.f, h}}}}}};
}

/// Rebuilt whenever it is drawn, since the line to the target camera follows both nodes.
class IconItem final : public Utilities::SplineRenderItem {
public:
    IconItem(VrWarpObject& warp, const float size) : warp(warp), size(size) {}

    void Realize(DrawContext& context) override {
        INode* const node = context.GetCurrentNode();
        if (!node) {
            return;
        }
        const TimeValue t = context.GetTime();
        const Color color = Utils::getNodeDisplayColor(node);
        ClearLines();
        INode* const camera = node->Selected() ? warp.GetParamBlock(0)->GetINode(Param::PICK_CAMERA, t) : nullptr;
        if (camera) {
            // The lines are drawn in the helper's object space, which its rotation and scale turn as well.
            const Point3 end = camera->GetNodeTM(t).GetTrans() * Inverse(node->GetObjectTM(t));
            const Point3 ends[] = {Point3(0.f, 0.f, 0.f), end};
            AddLineStrip(ends, color, false, false);
        }
        VrWarpObject::addIconLines(size, *this, color);
        SplineRenderItem::Realize(context);
    }

private:
    VrWarpObject& warp;
    const float size;
};

} // namespace

void VrWarpObject::drawIcon(const float size, GraphicsWindow& gw) {
    IconLines icon = makeIcon(size);
    gw.polyline(int(icon.top.size()), icon.top.data(), nullptr, true, nullptr);
    gw.polyline(int(icon.bottom.size()), icon.bottom.data(), nullptr, true, nullptr);
    for (auto& segment : icon.segments) {
        gw.polyline(2, segment.data(), nullptr, false, nullptr);
    }
}

void VrWarpObject::addIconLines(const float size, Utilities::SplineRenderItem& item, const Color& color) {
    const IconLines icon = makeIcon(size);
    item.AddLineStrip(icon.top, color, true, false);
    item.AddLineStrip(icon.bottom, color, true, false);
    for (const auto& segment : icon.segments) {
        item.AddLineStrip(segment, color, false, false);
    }
}

int VrWarpObject::Display(const TimeValue t, INode* const node, ViewExp* const view, int) {
    GraphicsWindow& gw = *view->getGW();
    gw.setTransform(node->GetObjectTM(t));
    const Color color = Utils::getLegacyNodeColor(node);
    gw.setColor(LINE_COLOR, Point3(color.r, color.g, color.b));
    drawIcon(getIconSize(t), gw);
    return 0;
}

int VrWarpObject::HitTest(const TimeValue t, INode* const node, const int type, const int crossing, int,
                          IPoint2* const point, ViewExp* const view) {
    GraphicsWindow& gw = *view->getGW();
    PickingGuard picking(gw, type, crossing, point);
    gw.setTransform(node->GetObjectTM(t));
    drawIcon(getIconSize(t), gw);
    return gw.checkHitCode();
}

bool VrWarpObject::UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext&,
                                      IRenderItemContainer& items) {
    auto item = std::make_shared<IconItem>(*this, getIconSize(display.GetDisplayTime()));
    items.ClearAllRenderItems();
    Utils::addRenderItem(items, std::move(item), RenderItemVisible_Gizmo, {ConsolidationStrategy::SPLINE, &splineKey});
    return true;
}

} // namespace Tamrix
