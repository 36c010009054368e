#pragma once

// What the objects hand to the retained viewports: lines, mesh edges and solid meshes that follow their node's state.

#include "tamrixlib/utility/flags.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <host/renderitems.h>

namespace Tamrix {

/// Keeps an item's colour in step with its node.
class CustomItemBase {
public:
    using ColorFunction = Function<Color(INode*, TimeValue)>;

    CustomItemBase();

    /// The colour of a node that is in no special state. At first, its wire colour.
    void setColorFunction(ColorFunction function) { colorFunction = std::move(function); }

    /// True when the colour is another one than at the last call.
    bool updateColor(const MaxSDK::Graphics::DrawContext& context);
    /// Empty before the first update.
    const Optional<Color>& getColor() const { return color; }

protected:
    /// The next update counts as a change. For an item that has been filled anew.
    void forgetColor() { color = {}; }

private:
    ColorFunction colorFunction;
    Optional<Color> color;
};

/// Lines, added with AddLineStrip and AddLineList. They all take the item's colour.
class LinesRenderItem : public MaxSDK::Graphics::Utilities::SplineRenderItem, public CustomItemBase {
public:
    enum class Option {
        /// The lines keep their size when the node is scaled.
        NO_SCALE = 0x1,
    };

    explicit LinesRenderItem(const Flags<Option> flags = {}) : flags(flags) {}

    /// Leaves the item out of a viewport that looks through this node.
    void setHiddenViewNode(const INode* const node) { hiddenViewNode = node; }

    void Realize(MaxSDK::Graphics::DrawContext& context) override;
    void Display(MaxSDK::Graphics::DrawContext& context) override;

private:
    const Flags<Option> flags;
    const INode* hiddenViewNode = nullptr;
};

/// The visible edges of a mesh, which must outlive the item.
class MeshEdgeItem : public MaxSDK::Graphics::Utilities::MeshEdgeRenderItem, public CustomItemBase {
public:
    explicit MeshEdgeItem(const Mesh* const mesh) : MeshEdgeRenderItem(mesh, false, false) {}

    void Realize(MaxSDK::Graphics::DrawContext& context) override;
};

/// A mesh filled with one colour. The node's state replaces the colour, but not its alpha.
class MeshRenderItem : public MaxSDK::Graphics::ICustomRenderItem {
public:
    MeshRenderItem(Mesh mesh, const AColor& color, const INode* hiddenViewNode = nullptr);

    /// The node's state no longer replaces the colour.
    void keepColor() { followsNodeState = false; }

    void Realize(MaxSDK::Graphics::DrawContext& context) override;
    void Display(MaxSDK::Graphics::DrawContext& context) override;
    std::size_t GetPrimitiveCount() const override { return mesh.faces.size(); }

private:
    void fillVertexBuffer();
    void fillIndexBuffer();

    const Mesh mesh;
    const AColor color;
    const INode* const hiddenViewNode;
    bool followsNodeState = true;
    MaxSDK::Graphics::VertexBufferHandleArray vertexBuffers;
    MaxSDK::Graphics::IndexBufferHandle indexBuffer;
    MaxSDK::Graphics::SolidColorMaterialHandle material;
    const MaxSDK::Graphics::MaterialRequiredStreams streams{{MaxSDK::Graphics::VertexFieldFloat3, 0}};
};

namespace Utils {

void addRenderItem(MaxSDK::Graphics::IRenderItemContainer& container,
                   std::shared_ptr<MaxSDK::Graphics::ICustomRenderItem> item,
                   MaxSDK::Graphics::RenderItemVisibilityGroup group = MaxSDK::Graphics::RenderItemVisible_Gizmo,
                   const MaxSDK::Graphics::ConsolidationData& consolidation = {});

} // namespace Utils
} // namespace Tamrix
