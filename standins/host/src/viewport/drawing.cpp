// Drawing and hit-testing the scene's nodes, as render items or through the graphics window.

#include "standins/host/src/scene/nodestate.h"
#include "standins/host/src/viewport/nodedisplay.h"
#include "standins/host/src/viewport/viewport.h"

#include <host/interface.h>
#include <host/modifier.h>
#include <host/renderitems.h>

using namespace HostStandin;
using namespace MaxSDK::Graphics;

namespace {

bool usesLegacyDisplay(const Object& object) {
    return !GetIDisplayManager()->IsRetainedModeEnabled() ||
           (object.GetObjectDisplayRequirement() & ObjectDisplayRequireLegacyDisplayMode);
}

/// The object's render items that the view shows.
std::vector<CustomRenderItemHandle> renderItemsOf(Object& object, INode& node, ViewExp& view, const TimeValue t) {
    const UpdateDisplayContext display(t);
    if (!GetIDisplayManager()->IsRetainedModeEnabled() || !object.PrepareDisplay(display)) {
        return {};
    }
    UpdateNodeContext nodeContext(&node);
    IRenderItemContainer items;
    object.UpdatePerNodeItems(display, nodeContext, items);
    if (object.GetObjectDisplayRequirement() & ObjectDisplayRequireUpdatePerViewItems) {
        UpdateViewContext viewContext(view);
        IRenderItemContainer viewItems;
        object.UpdatePerViewItems(display, nodeContext, viewContext, viewItems);
        items.AddRenderItems(viewItems);
    }

    const RenderItemVisibilityGroup otherKind = view.IsWire() ? RenderItemVisible_Shaded : RenderItemVisible_Wireframe;
    std::vector<CustomRenderItemHandle> shown;
    for (std::size_t i = 0; i < items.GetNumberOfRenderItems(); ++i) {
        const CustomRenderItemHandle& item = items.GetRenderItem(i);
        if (item.GetCustomImplementation() && item.GetVisibilityGroup() != otherKind) {
            shown.push_back(item);
        }
    }
    return shown;
}

void drawModifiers(INode& node, Viewport& view, const TimeValue t) {
    for (auto* stack = dynamic_cast<IDerivedObject*>(node.GetObjectRef()); stack;
         stack = dynamic_cast<IDerivedObject*>(stack->GetObjRef())) {
        ModContext context{stack};
        for (int i = 0; i < stack->NumModifiers(); ++i) {
            if (stack->GetModifier(i)->IsEnabled()) {
                view.resetWindowFor(&node, false);
                stack->GetModifier(i)->Display(t, &node, &view, 0, &context);
            }
        }
    }
}

void drawNode(INode& node, Object& object, Viewport& view, const TimeValue t) {
    for (const CustomRenderItemHandle& item : renderItemsOf(object, node, view, t)) {
        view.resetWindowFor(&node, true);
        DrawContext context(view, &node, t);
        item.GetCustomImplementation()->Realize(context);
        item.GetCustomImplementation()->Display(context);
    }
    if (usesLegacyDisplay(object)) {
        view.resetWindowFor(&node, false);
        object.Display(t, &node, &view, 0);
    }
    drawModifiers(node, view, t);
}

Drawing drawNodes(ViewExp& view, const std::vector<INode*>& nodes) {
    Viewport& viewport = Viewport::of(view);
    const TimeValue t = GetCOREInterface()->GetTime();
    for (INode* node : nodes) {
        if (Object* object = node->EvalWorldState(t).obj) {
            drawNode(*node, *object, viewport, t);
        }
    }
    viewport.resetWindowFor(nullptr, false);
    return viewport.window().takeDrawing();
}

/// The depth at which the node is hit.
std::optional<float> hitNode(INode& node, Object& object, Viewport& view, IPoint2 point, const TimeValue t) {
    HitRegion region;
    MakeHitRegion(region, HITTYPE_POINT, TRUE, PICK_TOLERANCE, &point);
    GraphicsWindow& gw = view.window();
    node.SetTargetNodePair(FALSE);

    // All items are realized first, because doing so may reset what an earlier hit has noted on the node.
    const std::vector<CustomRenderItemHandle> items = renderItemsOf(object, node, view, t);
    for (const CustomRenderItemHandle& item : items) {
        DrawContext context(view, &node, t);
        item.GetCustomImplementation()->Realize(context);
    }
    for (const CustomRenderItemHandle& item : items) {
        view.resetWindowFor(&node, true);
        const PickScope picking(gw, region);
        DrawContext context(view, &node, t);
        HitTestContext hitTest;
        item.GetCustomImplementation()->HitTest(hitTest, context);
        if (gw.checkHitCode()) {
            item.GetCustomImplementation()->OnHit(hitTest, context);
            return gw.getHitDistance();
        }
    }

    view.resetWindowFor(&node, false);
    gw.setHitRegion(&region);
    gw.clearHitCode();
    if (usesLegacyDisplay(object) && object.HitTest(t, &node, HITTYPE_POINT, TRUE, 0, &point, &view)) {
        return gw.getHitDistance();
    }
    return std::nullopt;
}

template <class Predicate>
Drawing filtered(const Drawing& drawing, const Predicate& keep) {
    Drawing result;
    std::ranges::copy_if(drawing.shapes, std::back_inserter(result.shapes), keep);
    return result;
}

} // namespace

std::vector<INode*> HostStandin::visibleNodes() {
    std::vector<INode*> nodes = subtreeWithXRefScenes(*GetCOREInterface()->GetRootNode());
    std::erase_if(nodes, [](const INode* node) { return node->IsRootNode() || node->IsNodeHidden(); });
    return nodes;
}

Drawing HostStandin::drawViewport(ViewExp& view) {
    return drawNodes(view, visibleNodes());
}

Drawing HostStandin::drawAlone(ViewExp& view, INode& node) {
    return drawNodes(view, {&node});
}

IPoint2 HostStandin::pixelOf(ViewExp& view, const Point3& worldPoint) {
    const Point4 p = Viewport::of(view).window().projection.project(worldPoint);
    const auto toPixel = [&](const float value) {
        return static_cast<int>(std::lround(std::clamp(value / std::max(p.w, 1e-4f), -1e9f, 1e9f)));
    };
    return {toPixel(p.x), toPixel(p.y)};
}

INode* Interface::PickNode(ViewExp* view, const IPoint2 point, PickNodeCallback* filter) {
    Viewport& viewport = Viewport::of(*view);
    INode* nearest = nullptr;
    float nearestDepth = 0.f;
    for (INode* node : visibleNodes()) {
        Object* object = node->EvalWorldState(GetTime()).obj;
        if (!object || node->IsFrozen() || node == view->GetViewCamera() || (filter && !filter->Filter(node))) {
            continue;
        }
        const std::optional<float> depth = hitNode(*node, *object, viewport, point, GetTime());
        if (depth && (!nearest || *depth < nearestDepth)) {
            nearest = node;
            nearestDepth = *depth;
        }
    }
    viewport.resetWindowFor(nullptr, false);
    viewport.closestHit = nearest ? nearest->GetHandle() : 0;
    return nearest;
}

Drawing Drawing::of(const INode* node) const {
    return filtered(*this, [node](const DrawnShape& shape) { return shape.node == node; });
}

Drawing Drawing::of(const DrawnShape::Kind kind) const {
    return filtered(*this, [kind](const DrawnShape& shape) { return shape.kind == kind; });
}

std::size_t Drawing::primitiveCount() const {
    using enum DrawnShape::Kind;
    std::size_t count = 0;
    for (const DrawnShape& shape : shapes) {
        count += shape.points.size() / (shape.kind == TRIANGLES ? 3 : shape.kind == LINES ? 2 : 1);
    }
    return count;
}

Box3 Drawing::bounds() const {
    Box3 box;
    for (const DrawnShape& shape : shapes) {
        for (const Point3& point : shape.points) {
            box += point;
        }
    }
    return box;
}
