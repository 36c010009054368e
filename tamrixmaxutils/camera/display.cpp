// The camera in the retained viewports.

#include "tamrixmaxutils/camera/camera.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/renderitems.h"

#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

using namespace MaxSDK::Graphics;

namespace {

/// The icon, at one size on the screen. A click anywhere in its box hits it.
class NoScaleMeshEdgeRenderItem final : public MeshEdgeItem {
public:
    NoScaleMeshEdgeRenderItem(const Camera& camera, const INode& node, const Mesh& icon, Mesh iconBox)
        : MeshEdgeItem(&icon), camera(camera), node(node), box(std::move(iconBox), {0.f, 0.f, 0.f, 1.f}) {}

    void Realize(DrawContext& context) override {
        box.Realize(context);
        MeshEdgeItem::Realize(context);
    }

    void Display(DrawContext& context) override {
        if (enterIconSpace(context)) {
            MeshEdgeItem::Display(context);
        }
    }

    void HitTest(HitTestContext& test, DrawContext& context) override {
        if (enterIconSpace(context)) {
            box.HitTest(test, context);
        }
    }

private:
    /// False in the camera's own view.
    bool enterIconSpace(DrawContext& context) const {
        const ViewExp& view = *context.GetViewExp();
        if (view.GetViewCamera() == &node) {
            return false;
        }
        context.SetWorldMatrix(camera.getIconTransform(context.GetWorldMatrix(), view, context.GetTime()));
        return true;
    }

    const Camera& camera;
    const INode& node;
    MeshRenderItem box;
};

void addShadedItem(const Mesh& mesh, const AColor& color, const INode& node, IRenderItemContainer& items) {
    // The item has its own colour. This one only makes the viewport sort it among the translucent ones.
    SolidColorMaterialHandle translucent;
    translucent.SetColor({1.f, 1.f, 1.f, 0.5f});

    CustomRenderItemHandle handle;
    handle.SetCustomImplementation(std::make_shared<MeshRenderItem>(mesh, color, &node));
    handle.SetVisibilityGroup(RenderItemVisible_Shaded);
    handle.SetCustomMaterial(translucent);
    items.AddRenderItem(handle);
}

LinesRenderItem& addLinesItem(const INode& node, IRenderItemContainer& items) {
    const auto lines = std::make_shared<LinesRenderItem>();
    lines->setHiddenViewNode(&node);
    Utils::addRenderItem(items, lines);
    return *lines;
}

} // namespace

bool Camera::PrepareDisplay(const UpdateDisplayContext& display) {
    GenerateMeshRenderItemsContext context;
    context.GenerateDefaultContext(display);
    const auto prepare = [&context](Mesh& mesh) {
        auto* const meshDisplay = static_cast<IMeshDisplay2*>(mesh.GetInterface(IMesh_DISPLAY2_INTERFACE_ID));
        if (meshDisplay) {
            meshDisplay->PrepareDisplay(context);
        }
        return meshDisplay != nullptr;
    };

    const INode* const node = getCameraNode();
    if (!prepare(iconMesh) || !node) {
        return false;
    }
    const TimeValue t = display.GetDisplayTime();
    makeQuadMesh(getConePoints(*node, t), focusPlaneMesh);
    bool isPrepared = prepare(focusPlaneMesh);
    for (const auto& [planes, corners] : getShownRanges(t)) {
        for (const int end : {0, 1}) {
            makeQuadMesh(corners[end], planes.meshes[end]);
            isPrepared &= prepare(planes.meshes[end]);
        }
    }
    return isPrepared;
}

bool Camera::UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext& nodeContext,
                                IRenderItemContainer& items) {
    if (!displayEnabled) {
        return true;
    }
    const TimeValue t = display.GetDisplayTime();
    const INode& node = *nodeContext.GetRenderNode().GetMaxNode();
    items.ClearAllRenderItems();
    drawMesh(node, items);
    drawTargetLine(items);
    if (isConeVisible(node, t)) {
        drawCone(node, t, items);
    }
    for (const ShownRange& range : getShownRanges(t)) {
        drawRangePlanes(range, node, items);
    }
    return true;
}

void Camera::drawMesh(const INode& node, IRenderItemContainer& items) const {
    Utils::addRenderItem(items, std::make_shared<NoScaleMeshEdgeRenderItem>(*this, node, iconMesh, getIconBoxMesh()));
}

void Camera::drawCone(const INode& node, const TimeValue t, IRenderItemContainer& items) {
    const Color color = Utils::getNodeDisplayColor(&node);
    addLinesItem(node, items).AddLineList(getConeLines(node, t), color);
    // Instances of one camera have targets of their own.
    makeQuadMesh(getConePoints(node, t), focusPlaneMesh);
    addShadedItem(focusPlaneMesh, {color, FOCUS_PLANE_OPACITY}, node, items);
}

void Camera::drawRangePlanes(const ShownRange& range, const INode& node, IRenderItemContainer& items) {
    for (const Mesh& mesh : range.planes.meshes) {
        addShadedItem(mesh, {range.planes.color, RANGE_PLANE_OPACITY}, node, items);
    }
    LinesRenderItem& outlines = addLinesItem(node, items);
    for (const Quad& corners : range.corners) {
        outlines.AddLineStrip(corners, Utils::getNodeDisplayColor(&node), /*closed*/ true, /*dashed*/ false);
    }
}

} // namespace Tamrix
