#include "tamrixmaxutils/viewport/renderitems.h"

#include "tamrixmaxutils/viewport/nodecolors.h"

#include <host/viewport.h>

#include <cstring>

namespace Tamrix {

using namespace MaxSDK::Graphics;

namespace {

bool looksThrough(const DrawContext& context, const INode* const node) {
    return node && context.GetViewExp()->GetViewCamera() == node;
}

/// Keeps a buffer writable for as long as it lives, and appends to it.
class BufferWriter {
public:
    explicit BufferWriter(BufferHandle& buffer) : buffer(buffer), next(buffer.Lock()) {}
    BufferWriter(const BufferWriter&) = delete;
    ~BufferWriter() { buffer.Unlock(); }

    template <class T>
    void write(const T& value) {
        std::memcpy(next, &value, sizeof(T));
        next += sizeof(T);
    }

private:
    BufferHandle& buffer;
    unsigned char* next;
};

} // namespace

CustomItemBase::CustomItemBase()
    : colorFunction([](INode* const node, TimeValue) { return Utils::getNodeDisplayColor(node); }) {}

bool CustomItemBase::updateColor(const DrawContext& context) {
    INode* const node = context.GetCurrentNode();
    if (!node) {
        return false;
    }
    const Optional<Color> stateColor = Utils::getNodeStateColor(node);
    const Color wanted = stateColor ? *stateColor : colorFunction(node, context.GetTime());
    if (color && *color == wanted) {
        return false;
    }
    color = wanted;
    return true;
}

void LinesRenderItem::Realize(DrawContext& context) {
    if (looksThrough(context, hiddenViewNode)) {
        return;
    }
    if (updateColor(context)) {
        std::ranges::fill(vertexColors, Utilities::PackColor(*getColor()));
        itemFlags = COLORS_CHANGED;
    }
    SplineRenderItem::Realize(context);
}

void LinesRenderItem::Display(DrawContext& context) {
    if (looksThrough(context, hiddenViewNode)) {
        return;
    }
    if (flags.has(Option::NO_SCALE)) {
        Matrix3 world = context.GetWorldMatrix();
        world.NoScale();
        context.SetWorldMatrix(world);
    }
    SplineRenderItem::Display(context);
}

void MeshEdgeItem::Realize(DrawContext& context) {
    if (updateColor(context)) {
        SetColor(*getColor());
    }
    MeshEdgeRenderItem::Realize(context);
}

MeshRenderItem::MeshRenderItem(Mesh mesh, const AColor& color, const INode* const hiddenViewNode)
    : mesh(std::move(mesh)), color(color), hiddenViewNode(hiddenViewNode) {}

void MeshRenderItem::Realize(DrawContext& context) {
    if (!looksThrough(context, hiddenViewNode)) {
        fillVertexBuffer();
        fillIndexBuffer();
    }
}

void MeshRenderItem::fillVertexBuffer() {
    if (vertexBuffers.empty()) {
        vertexBuffers.emplace_back().Initialize(sizeof(Point3), mesh.verts.size());
    }
    BufferWriter writer(vertexBuffers.front());
    for (const Point3& position : mesh.verts) {
        writer.write(position);
    }
}

void MeshRenderItem::fillIndexBuffer() {
    if (!indexBuffer.IsValid()) {
        indexBuffer.Initialize(IndexTypeInt, 3 * mesh.faces.size());
    }
    BufferWriter writer(indexBuffer);
    for (const Face& face : mesh.faces) {
        writer.write(face.v);
    }
}

void MeshRenderItem::Display(DrawContext& context) {
    if (looksThrough(context, hiddenViewNode) || indexBuffer.GetNumberOfIndices() == 0) {
        return;
    }
    IVirtualDevice& device = context.GetVirtualDevice();
    device.SetStreamFormat(streams);
    device.SetVertexStreams(vertexBuffers);
    device.SetIndexBuffer(indexBuffer);

    DepthStencilState depthStencil = device.GetDepthStencilState();
    depthStencil.frontFace.passOperation = StencilOperationTypeKeep;
    depthStencil.backFace.passOperation = StencilOperationTypeKeep;
    device.SetDepthStencilState(depthStencil);

    const INode* const node = context.GetCurrentNode();
    const Optional<Color> stateColor = node && followsNodeState ? Utils::getNodeStateColor(node) : Optional<Color>();
    material.SetColor(stateColor ? AColor(*stateColor, color.a) : color);
    material.ActivatePass(context, 0);
    device.Draw(PrimitiveTriangleList, 0, mesh.getNumFaces());
    material.PassesFinished(context);
}

void Utils::addRenderItem(IRenderItemContainer& container, std::shared_ptr<ICustomRenderItem> item,
                          const RenderItemVisibilityGroup group, const ConsolidationData& consolidation) {
    CustomRenderItemHandle handle;
    handle.SetVisibilityGroup(group);
    handle.SetCustomImplementation(std::move(item));
    handle.SetConsolidationData(consolidation);
    container.AddRenderItem(handle);
}

} // namespace Tamrix
