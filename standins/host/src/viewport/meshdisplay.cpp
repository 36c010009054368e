// A mesh in the viewports.

#include "standins/host/src/viewport/nodedisplay.h"

#include <host/node.h>
#include <host/renderitems.h>

using namespace MaxSDK::Graphics;

namespace {

/// Faces or edges, whichever the viewport shows, in the look of the node being drawn.
class MeshItem final : public ICustomRenderItem {
public:
    explicit MeshItem(std::shared_ptr<const Mesh> mesh) : mesh(std::move(mesh)) {}

    void Realize(DrawContext& context) override {
        if (INode* node = context.GetCurrentNode()) {
            material = *node->Mtls();
            lineColor = HostStandin::lineColorOf(*node);
        }
    }

    void Display(DrawContext& context) override {
        GraphicsWindow* gw = context.GetViewExp()->getGW();
        gw->setTransform(context.GetWorldMatrix());
        gw->setColor(LINE_COLOR, lineColor);
        mesh->render(gw, &material);
    }

    std::size_t GetPrimitiveCount() const override { return mesh->faces.size(); }

private:
    std::shared_ptr<const Mesh> mesh;
    Material material;
    Color lineColor;
};

class MeshDisplay final : public IMeshDisplay2 {
public:
    explicit MeshDisplay(const Mesh& mesh) : mesh(mesh) {}

    void PrepareDisplay(const GenerateMeshRenderItemsContext&) override {
        auto copy = std::make_shared<Mesh>();
        copy->verts = mesh.verts;
        copy->faces = mesh.faces;
        snapshot = std::move(copy);
    }

    void GetRenderItems(const GenerateMeshRenderItemsContext& context, UpdateNodeContext&,
                        IRenderItemContainer& items) override {
        if (snapshot && context.HasElements()) {
            CustomRenderItemHandle handle;
            handle.SetCustomImplementation(std::make_shared<MeshItem>(snapshot));
            items.AddRenderItem(handle);
        }
    }

private:
    const Mesh& mesh;
    std::shared_ptr<const Mesh> snapshot;
};

} // namespace

void GenerateMeshRenderItemsContext::GenerateDefaultContext(const UpdateDisplayContext&) {
    hasElements = true;
}

void GenerateMeshRenderItemsContext::RemoveInvisibleMeshElementDescriptions(const RenderNodeHandle& node) {
    hasElements = hasElements && !(node.GetMaxNode() && node.GetMaxNode()->IsNodeHidden());
}

BaseInterface* Mesh::GetInterface(const Interface_ID id) {
    if (id != IMesh_DISPLAY2_INTERFACE_ID) {
        return nullptr;
    }
    if (!display) {
        display = std::make_unique<MeshDisplay>(*this);
    }
    return display.get();
}

void Mesh::render(GraphicsWindow* gw, const Material* materials, const RECT*, int, const int materialCount) const {
    std::vector<Point3> points;
    if (gw->getRndLimits() & GW_WIREFRAME) {
        for (const auto& [from, to] : getVisibleEdges()) {
            points.insert(points.end(), {verts[from], verts[to]});
        }
        gw->segments(points);
        return;
    }
    for (int index = 0; index < materialCount; ++index) {
        points.clear();
        for (const Face& face : faces) {
            if (!face.Hidden() && face.getMatID() % materialCount == index) {
                points.insert(points.end(), {verts[face.v[0]], verts[face.v[1]], verts[face.v[2]]});
            }
        }
        const Material& material = materials ? materials[index] : *gw->getMaterial();
        gw->triangles(points, AColor(material.Kd, material.opacity));
    }
}

BOOL Mesh::select(GraphicsWindow* gw, const Material* materials, const HitRegion* region, BOOL,
                  const int materialCount) const {
    const HostStandin::PickScope picking(*gw, *region);
    render(gw, materials, nullptr, COMP_ALL, materialCount);
    return gw->checkHitCode();
}
