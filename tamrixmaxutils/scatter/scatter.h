#pragma once

// The scatter object: copies of chosen scene objects spread over others, computed by the engine's scatter core.

#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxutils/framework/plugintemplate.h"
#include "tamrixmaxutils/scatter/generation.h"

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/vector.h"
#include "tamrixlib/utility/function.h"

#include <host/mesh.h>
#include <host/renderitems.h>

#include <array>
#include <vector>

class GraphicsWindow;
struct HitRegion;

namespace Tamrix {

class ScatterObject;
struct ScatterTraits : PluginTraits<ScatterObject, GeomObject> {};

/// A geometric object without a mesh of its own. The renderer reads its instances through "ScatterFpInterface"; the
/// viewports show an icon and a preview of at most `displayCount` instances.
class ScatterObject final : public PluginTemplate<ScatterTraits>, public ScatterGeneration {
public:
    explicit ScatterObject(ClassDesc2* classDesc);
    ~ScatterObject() override;

    // The host's operations.

    using PluginTemplate::GetInterface;
    BaseInterface* GetInterface(Interface_ID id) override;
    IOResult Load(ILoad* load) override;
    RefResult NotifyRefChanged(const Interval& change, RefTargetHandle target, PartID& part, RefMessage message,
                               BOOL propagate) override;
    unsigned long GetObjectDisplayRequirement() const override { return 0; }
    bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext& display) override;
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    void Snap(TimeValue t, INode* node, SnapInfo* snap, IPoint2* point, ViewExp* view) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    const MCHAR* GetObjectName() override { return u"TamrixScatter"; }
    void InitNodeName(MSTR& name) override { name = u"Tamrix Scatter"; }
    BOOL PolygonCount(TimeValue t, int& faces, int& vertices) override;
    Interval ObjectValidity(TimeValue t) override;
    ::Object* MakeShallowCopy(ChannelMask) override { return nullptr; }
    void ShallowCopy(::Object* from, ChannelMask channels) override;

    // What the rollouts and other readers of the result use.

    /// Regenerates at `t` when the result is missing, or when `t` lies outside its validity and updates are automatic.
    void ensureUpToDate(TimeValue t);
    /// One node per instance, as one undo step: 0, or 1 when the result does not hold at `t`.
    int convertInstancesToGeometry(TimeValue t) override;
    /// Whether the factors of the distribution objects take effect.
    bool usesDistributionDensity(TimeValue t) const;
    /// Whether the frequencies of the instanced objects take effect.
    bool usesObjectFrequency() const;
    /// Forgets a result that may name a deleted node.
    void forgetResult();

    // The viewport display.

    /// The instances that the viewports show: the first of the display order, at most `displayCount`.
    std::int64_t getDisplayedCount() const;
    /// Copies of the instanced nodes' meshes and their surface samples, one per instance type.
    void updateDisplayData(TimeValue t);
    /// In which colour the instances of one type are drawn for the scatter's node.
    Color getInstanceTypeColor(int type, INode* node, TimeValue t) const;
    /// The icon's lines: its circles, its square, its letters and the node's name.
    void buildIconLines(float size, INode* node, const Function<void(std::span<const Point3>, bool)>& strip) const;
    /// The icon through the graphics window, in its current transform and colour.
    void drawIconLegacy(float size, INode* node, GraphicsWindow& gw) const;
    /// The world box of the displayed instances; empty when none is shown.
    Box3 getInstanceBoundBox(TimeValue t);

    const Mesh& getBoxMesh() const { return boxMesh; }
    const std::vector<Mesh>& getDisplayMeshes() const { return displayMeshes; }
    const std::vector<Stack<Pos>>& getPointClouds() const { return pointClouds; }
    /// The instance's transform as the host's matrix.
    Matrix3 getDisplayedTransform(std::int64_t displayIndex);
    /// Null when the type is unknown.
    const Scatter::InstanceType* getInstanceType(int type) const;
    /// How many surface samples of a type a point cloud shows: never more than there are.
    std::int64_t getShownSampleCount(int type) const;

    /// Set while a loaded block is converted: its edits then regenerate nothing.
    bool migrating = false;

    class IconItem;
    class WireBoxItem;
    class DotsItem;
    class PointCloudItem;

    /// How many samples each instance type's point cloud holds.
    static constexpr int POINT_CLOUD_SAMPLES = 10000;

protected:
    IParamBlock2* getScatterBlock() const override { return pblock; }
    Interval getScatterValidity(TimeValue t) override;

private:
    struct DrawRequest {
        TimeValue t = 0;
        INode* node = nullptr;
        ViewExp* view = nullptr;
        int flags = 0;
        /// Set while hit testing.
        HitRegion* region = nullptr;
        bool hitFound = false;
    };

    /// The Nitrous display interface, reached through GetInterface.
    class Display2 final : public MaxSDK::Graphics::IObjectDisplay2 {
    public:
        explicit Display2(ScatterObject& object) : object(object) {}
        unsigned long GetObjectDisplayRequirement() const override { return 0; }
        bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext& display) override {
            return object.PrepareDisplay(display);
        }
        bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                                MaxSDK::Graphics::UpdateNodeContext& node,
                                MaxSDK::Graphics::IRenderItemContainer& items) override {
            return object.UpdatePerNodeItems(display, node, items);
        }

    private:
        ScatterObject& object;
    };

    void drawLegacy(DrawRequest& request);
    void drawInstanceLegacy(DrawRequest& request, GraphicsWindow& gw, int mode, std::int64_t displayIndex);

    Display2 display2{*this};
    /// The unit circle, as 32 points.
    std::array<Point3, 32> iconCircle;
    /// From (0, 0, 0) to (1, 1, 1).
    Mesh boxMesh;
    std::vector<Mesh> displayMeshes;
    std::vector<Stack<Pos>> pointClouds;
};

} // namespace Tamrix
