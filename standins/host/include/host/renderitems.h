#pragma once

// Retained viewport display: an object describes itself as render items, which the viewport draws and hit-tests.

#include <host/animatable.h>
#include <host/graphicswindow.h>
#include <host/mesh.h>
#include <host/renderdevice.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace MaxSDK::Graphics {

/// Marks a draw as a hit test. The viewport's graphics window is then in pick mode.
class HitTestContext {};

class HOST_API ICustomRenderItem {
public:
    virtual ~ICustomRenderItem() = default;

    /// Brings the item up to date before it is displayed or hit-tested.
    virtual void Realize(DrawContext& context) = 0;
    virtual void Display(DrawContext& context) = 0;
    virtual std::size_t GetPrimitiveCount() const = 0;
    /// Draws what can be hit; by default, what is displayed.
    virtual void HitTest(HitTestContext&, DrawContext& context) { Display(context); }
    virtual void OnHit(HitTestContext&, DrawContext&) {}
};

/// The kinds of viewport that show an item.
enum RenderItemVisibilityGroup {
    RenderItemVisible_Shaded = 1,
    RenderItemVisible_Wireframe = 2,
    RenderItemVisible_Gizmo = 3,
};

/// Says which items a graphics card could draw in one batch. It is kept with the item and changes nothing drawn.
class ConsolidationKey {
public:
    void SetFixedSize(bool fixed) { fixedSize = fixed; }
    bool GetFixedSize() const { return fixedSize; }

private:
    bool fixedSize = false;
};

enum class ConsolidationStrategy { NONE, SPLINE, MESH_EDGE };

struct ConsolidationData {
    ConsolidationStrategy Strategy = ConsolidationStrategy::NONE;
    const ConsolidationKey* Key = nullptr;
};

/// An item with the way it is to be shown. Copies share the item.
class CustomRenderItemHandle {
public:
    void SetCustomImplementation(std::shared_ptr<ICustomRenderItem> value) { item = std::move(value); }
    ICustomRenderItem* GetCustomImplementation() const { return item.get(); }

    void SetVisibilityGroup(RenderItemVisibilityGroup value) { group = value; }
    RenderItemVisibilityGroup GetVisibilityGroup() const { return group; }

    void SetConsolidationData(const ConsolidationData& value) { consolidation = value; }
    const ConsolidationData& GetConsolidationData() const { return consolidation; }

    /// Its alpha tells the viewport that the item is translucent.
    void SetCustomMaterial(const SolidColorMaterialHandle& value) { material = value; }
    const std::optional<SolidColorMaterialHandle>& GetCustomMaterial() const { return material; }

private:
    std::shared_ptr<ICustomRenderItem> item;
    RenderItemVisibilityGroup group = RenderItemVisible_Gizmo;
    ConsolidationData consolidation;
    std::optional<SolidColorMaterialHandle> material;
};

class IRenderItemContainer {
public:
    void AddRenderItem(const CustomRenderItemHandle& handle) { items.push_back(handle); }
    void AddRenderItems(const IRenderItemContainer& other) {
        items.insert(items.end(), other.items.begin(), other.items.end());
    }
    void ClearAllRenderItems() { items.clear(); }
    std::size_t GetNumberOfRenderItems() const { return items.size(); }
    const CustomRenderItemHandle& GetRenderItem(std::size_t index) const { return items[index]; }

private:
    std::vector<CustomRenderItemHandle> items;
};

using RenderItemHandleArray = IRenderItemContainer;

class UpdateDisplayContext {
public:
    explicit UpdateDisplayContext(TimeValue t) : time(t) {}
    TimeValue GetDisplayTime() const { return time; }

private:
    TimeValue time;
};

/// A scene node as the viewports know it.
class RenderNodeHandle {
public:
    explicit RenderNodeHandle(INode* node) : node(node) {}
    INode* GetMaxNode() const { return node; }

private:
    INode* node;
};

class UpdateNodeContext {
public:
    explicit UpdateNodeContext(INode* node) : renderNode(node) {}
    const RenderNodeHandle& GetRenderNode() const { return renderNode; }

private:
    RenderNodeHandle renderNode;
};

class UpdateViewContext {
public:
    explicit UpdateViewContext(ViewExp& view) : view(&view) {}
    ViewExp* GetView() const { return view; }

private:
    ViewExp* view;
};

/// Bits of `GetObjectDisplayRequirement`: what an object needs besides its per-node items.
inline constexpr unsigned long ObjectDisplayRequireLegacyDisplayMode = 1;
inline constexpr unsigned long ObjectDisplayRequireUpdatePerViewItems = 2;

inline constexpr Interface_ID IOBJECT_DISPLAY2_INTERFACE_ID(0x471404b6, 0x71ee66a1);

/// The display operations of `BaseObject` as an interface. One function overrides both forms.
class HOST_API IObjectDisplay2 : public BaseInterface {
public:
    Interface_ID GetID() override { return IOBJECT_DISPLAY2_INTERFACE_ID; }

    virtual unsigned long GetObjectDisplayRequirement() const { return 0; }
    virtual bool PrepareDisplay(const UpdateDisplayContext& display) = 0;
    virtual bool UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext& node,
                                    IRenderItemContainer& items) = 0;
    virtual bool UpdatePerViewItems(const UpdateDisplayContext&, UpdateNodeContext&, UpdateViewContext&,
                                    IRenderItemContainer&) {
        return false;
    }
};

/// Which of a mesh's elements get render items.
class HOST_API GenerateMeshRenderItemsContext {
public:
    /// Faces and edges.
    void GenerateDefaultContext(const UpdateDisplayContext& display);
    /// Leaves out what the node does not show: everything, when it is hidden.
    void RemoveInvisibleMeshElementDescriptions(const RenderNodeHandle& node);

    bool HasElements() const { return hasElements; }

private:
    bool hasElements = false;
};

inline constexpr Interface_ID IMesh_DISPLAY2_INTERFACE_ID(0x177b2945, 0x776a1f62);

/// A mesh's own display: its faces in shaded viewports and its edges in wireframe ones, in the node's colour.
class HOST_API IMeshDisplay2 : public BaseInterface {
public:
    Interface_ID GetID() override { return IMesh_DISPLAY2_INTERFACE_ID; }

    /// Takes the snapshot of the mesh that the items of `GetRenderItems` show.
    virtual void PrepareDisplay(const GenerateMeshRenderItemsContext& context) = 0;
    virtual void GetRenderItems(const GenerateMeshRenderItemsContext& context, UpdateNodeContext& node,
                                IRenderItemContainer& items) = 0;
};

class HOST_API IDisplayManager {
public:
    /// When false, viewports use `Display` and `HitTest` alone.
    bool IsRetainedModeEnabled() const { return retainedMode; }
    void SetRetainedModeEnabled(bool enabled) { retainedMode = enabled; }

private:
    bool retainedMode = true;
};

HOST_API IDisplayManager* GetIDisplayManager();

namespace Utilities {

class SplineItemKey : public ConsolidationKey {};
class MeshEdgeKey : public ConsolidationKey {};

/// A colour as 0xAARRGGBB.
using PackedColor = std::uint32_t;

HOST_API PackedColor PackColor(const Color& color);
HOST_API Color UnpackColor(PackedColor color);

/// Coloured lines in object space.
class HOST_API SplineRenderItem : public ICustomRenderItem {
public:
    void AddLineStrip(std::span<const Point3> points, const Color& color, bool closed, bool dashed);
    /// A line from each two points.
    void AddLineList(std::span<const Point3> points, const Color& color);
    void ClearLines();

    void Realize(DrawContext& context) override;
    void Display(DrawContext& context) override;
    std::size_t GetPrimitiveCount() const override { return points.size() / 2; }

    /// Whether any of the lines is dashed.
    bool HasDashedLines() const { return dashed; }

protected:
    static constexpr unsigned COLORS_CHANGED = 1;

    /// One for each end of each line. After changing them, set `COLORS_CHANGED` so that `Realize` takes them over.
    std::vector<PackedColor> vertexColors;
    unsigned itemFlags = 0;

private:
    std::vector<Point3> points;
    std::vector<PackedColor> realizedColors;
    bool dashed = false;
};

/// The edges of a mesh, which must outlive the item.
class HOST_API MeshEdgeRenderItem : public ICustomRenderItem {
public:
    /// `allEdges` includes those that are flagged invisible; `fixedSize` leaves out the node's scale.
    MeshEdgeRenderItem(const Mesh* mesh, bool allEdges, bool fixedSize);

    void SetColor(const Color& value) { color = value; }

    void Realize(DrawContext& context) override;
    void Display(DrawContext& context) override;
    std::size_t GetPrimitiveCount() const override { return points.size() / 2; }

private:
    const Mesh* mesh;
    bool allEdges;
    bool fixedSize;
    Color color{1.f, 1.f, 1.f};
    std::vector<Point3> points;
};

/// Coloured points in object space.
class HOST_API MarkerRenderItem : public ICustomRenderItem {
public:
    void AddMarkers(std::span<const Point3> points, const Color& color, MarkerType type);
    void ClearMarkers();

    void Realize(DrawContext&) override {}
    void Display(DrawContext& context) override;
    std::size_t GetPrimitiveCount() const override { return positions.size(); }

protected:
    std::vector<Point3> positions;
    std::vector<PackedColor> colors;
    MarkerType markerType = DOT_MRKR;
};

} // namespace Utilities
} // namespace MaxSDK::Graphics
