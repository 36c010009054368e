#pragma once

// The fractal object: a procedural volume that the engine ray-marches. It has no mesh; the viewports show its unit
// sphere, a shaded preview traced from the viewport's camera, or a cloud of points on its surface.

#include "tamrixmaxshared/contract/fractal.h"
#include "tamrixmaxutils/fractal/densitymap.h"
#include "tamrixmaxutils/framework/plugintemplate.h"

#include "tamrixlib/math/float4.h"

#include <engine/camera.h>

#include <host/mesh.h>
#include <host/renderitems.h>

#include <memory>

namespace Tamrix {

class FractalObject;
struct FractalTraits : PluginTraits<FractalObject, GeomObject> {};

/// The camera through which a viewport looks, as the engine describes cameras.
CameraData makeViewportCameraData(ViewExp& view, INode* node, TimeValue t);

class FractalObject final : public PluginTemplate<FractalTraits>, public FractalObjectInterface {
public:
    explicit FractalObject(ClassDesc2* classDesc);

    // The host's operations.

    ObjectState Eval(TimeValue) override { return this; }
    Interval ObjectValidity(TimeValue t) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    const MCHAR* GetObjectName() override { return u"TamrixFractal"; }
    void InitNodeName(MSTR& name) override { name = u"Tamrix Mandelbulb"; }
    BOOL PolygonCount(TimeValue t, int& faces, int& vertices) override;
    // Channel 1 always has coordinates, the host's default then answering for the other channels.
    using PluginTemplate::HasUVW;
    using PluginTemplate::SetGenUVW;
    BOOL HasUVW() override { return TRUE; }
    /// The coordinates cannot be switched off.
    void SetGenUVW(BOOL generate) override;
    RefResult NotifyRefChanged(const Interval& interval, RefTargetHandle target, PartID& part, RefMessage message,
                               BOOL propagate) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
    void Snap(TimeValue t, INode* node, SnapInfo* snap, IPoint2* mouse, ViewExp* view) override;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    unsigned long GetObjectDisplayRequirement() const override;
    bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext& display) override;
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;
    /// Not supported: an internal error.
    void ShallowCopy(::Object* from, ChannelMask channels) override;

    // What the renderer reads.

    const Abstract::VolumeFractalMap* bindDensityMap(Texmap* texmap) override;
    /// The engine's record at t. Every value read narrows `valid`.
    VolumeFractalData& getFractalData(VolumeFractalData& record, TimeValue t, Interval& valid);
    VolumeFractalData& getFractalData(VolumeFractalData& record, TimeValue t);

    // The previews.

    /// Builds the point cloud again when the parameters have changed since it was built.
    void updatePointCloud(TimeValue t);
    void displayShadedPreview(ViewExp& view, INode* node, TimeValue t);
    void displayPointCloud(ViewExp& view, INode* node, TimeValue t);
    void displaySphere(ViewExp& view, INode* node, TimeValue t);

    const Mesh& getSphereMesh() const { return sphereMesh; }
    const Mesh& getPointCloud() const { return pointCloudMesh; }
    /// How many times the point cloud has been built.
    int getPointCloudBuilds() const { return pointCloudBuilds; }

    /// One pixel of the shaded preview: where in the world it looks at, and its shade, -1 for none.
    struct alignas(16) PreviewPixel {
        float x = 0.f;
        float y = 0.f;
        float z = 0.f;
        float shade = -1.f;
    };
    const PreviewPixel* getPreviewPixels() const { return previewPixels.get(); }

private:
    struct AlignedFree {
        void operator()(PreviewPixel* pixels) const;
    };

    int readPreviewType(TimeValue t, bool inDisplay) const;
    void resizePreview(int width, int height);

    DensityMap densityMap;
    Mesh sphereMesh;
    VolumeFractalData cachedRecord;
    Mesh pointCloudMesh;
    int cachedPointCount = 0;
    bool parametersChanged = false;
    int pointCloudBuilds = 0;
    std::unique_ptr<PreviewPixel[], AlignedFree> previewPixels;
    std::int64_t previewCapacity = 0;
    int previewWidth = 0;
    int previewHeight = 0;
};

} // namespace Tamrix
