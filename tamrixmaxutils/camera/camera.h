#pragma once

#include "tamrixmaxshared/contract/camera.h"
#include "tamrixmaxutils/camera/choices.h"
#include "tamrixmaxutils/framework/blockvalues.h"
#include "tamrixmaxutils/framework/nodecreationwatch.h"
#include "tamrixmaxutils/framework/plugintemplate.h"
#include "tamrixmaxutils/framework/targetableobject.h"

#include <engine/camera.h>
#include <host/camera.h>
#include <host/mesh.h>

#include <array>

namespace Tamrix {

class Camera;
struct CameraTraits : PluginTraits<Camera, GenCamera> {};

/// The camera's weak link to a node that holds it. An automatic tilt depends on where that node looks, so the camera
/// changes when the node or its target moves.
class CameraRefTarget final : public MaxSDK::SingleWeakRefMaker {
public:
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partId, RefMessage message,
                               BOOL propagate) override;
};

/// TamrixCam: a photographic camera, which also chooses the exposure and post-processing of the renders through it.
/// All but its parameter block is derived, and is rebuilt after loading.
class Camera final : public PluginTemplate<CameraTraits>,
                     public TargetableObject,
                     public MaxSDK::Graphics::IObjectDisplay2,
                     public ITamrixCamera {
public:
    explicit Camera(ClassDesc2* classDesc);

    // Its life in a scene: camera.cpp and creation.cpp.

    using GenCamera::GetInterface;
    BaseInterface* GetInterface(Interface_ID id) override;
    const MCHAR* GetObjectName() override { return u"TamrixCamera"; }
    BOOL UsesWireColor() override { return TRUE; }
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partId, RefMessage message,
                               BOOL propagate) override;
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;
    IOResult Load(ILoad* load) override;
    void cloneDataFrom(const Camera& source);
    CreateMouseCallBack* GetCreateMouseCallBack() override;

    /// One of the nodes that hold the camera; null when there is none.
    INode* getCameraNode();

    // What the host asks of a camera: projection.cpp and tiltshift.cpp. Operations without a time use the current one.

    ObjectState Eval(TimeValue t) override;
    RefResult EvalCameraState(TimeValue t, Interval& valid, CameraState* state) override;
    GenCamera* NewCamera(int type) override;
    int Type() override;
    void SetType(int type) override;
    BOOL IsOrtho() override;
    void SetOrtho(BOOL ortho) override;
    float GetFOV(TimeValue t, Interval& valid = IgnoredValidity()) override;
    void SetFOV(TimeValue t, float radians) override;
    Control* GetFOVControl() override;
    BOOL SetFOVControl(Control* controller) override;
    float GetTDist(TimeValue t, Interval& valid = IgnoredValidity()) override;
    void SetTDist(TimeValue t, float distance) override;
    void UpdateTargDistance(TimeValue t, INode* node) override;
    int GetManualClip() override;
    void SetManualClip(int on) override;
    float GetClipDist(TimeValue t, int which, Interval& valid = IgnoredValidity()) override;
    void SetClipDist(TimeValue t, int which, float distance) override;
    float GetEnvRange(TimeValue t, int which, Interval& valid = IgnoredValidity()) override;
    void SetEnvRange(TimeValue t, int which, float distance) override;
    BOOL GetEnvDisplay() override;
    void SetEnvDisplay(BOOL show, int notify = TRUE) override;
    int GetConeState() override;
    void SetConeState(int show) override;
    int GetHorzLineState() override;
    void SetHorzLineState(int show) override;
    BOOL GetDOFEnable(TimeValue t, Interval& valid = IgnoredValidity()) override;
    void SetDOFEnable(TimeValue t, BOOL on) override;
    float GetDOFFStop(TimeValue t, Interval& valid = IgnoredValidity()) override;
    void SetDOFFStop(TimeValue t, float fStop) override;

    // What the renderer asks of it: rendering.cpp.

    void fillCameraData(TimeValue t, const Interval& shutter, int bokehResolution, IMaxSettings& settings,
                        CameraData& data) override;
    void applyRenderOverrides(TimeValue t, IMaxSettings& settings) override;
    Optional<ExcludedNodes> getVisibilityOverride(TimeValue t) override;
    CameraMotionBlur getMotionBlur(TimeValue t) override;

    // Its looks in the viewports: viewgeometry.cpp, display.cpp and legacydisplay.cpp.

    unsigned long GetObjectDisplayRequirement() const override { return 0; }
    bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext& display) override;
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;

    void updateIconMesh(TimeValue t);
    /// Keeps the icon at one size on the screen, whatever the scale of the node and the zoom of the view.
    Matrix3 getIconTransform(Matrix3 nodeTm, const ViewExp& view, TimeValue t) const;

private:
    class CreateCallback;

    /// The corners of a cross-section of the view, in the camera's space.
    using Quad = std::array<Point3, 4>;
    /// The near and the far one.
    using QuadPair = std::array<Quad, 2>;

    struct RangePlanes {
        Color color;
        std::array<Mesh, 2> meshes = {};
    };

    struct ShownRange {
        RangePlanes& planes;
        QuadPair corners;
    };

    static constexpr float FOCUS_PLANE_OPACITY = 0.1f;
    static constexpr float RANGE_PLANE_OPACITY = 0.05f;
    static constexpr Color ENVIRONMENT_RANGE_COLOR{0.4f, 0.8f, 0.8f};
    static constexpr Color CLIPPING_RANGE_COLOR{0.8f, 0.8f, 0.4f};

    BlockValues at(const TimeValue t) const { return {*pblock, t}; }
    BlockValues now() const;

    void adoptNode(INode& node);
    void setNodeRef();

    /// The field of view of every projection but the orthographic one.
    float evalFov(TimeValue t) const;
    /// In the node's own units.
    float getTargetDistance(const INode& node, TimeValue t) const;
    /// Of the focus override, whether that is on or not.
    float getFocusDistance(const INode& node, TimeValue t) const;
    void setOrthoSizeFromFov(float fov, TimeValue t);
    /// Tells no accessor and no dependent, and makes no key.
    void setFloatParamNow(ParamID id, float value, TimeValue t);

    struct ShiftedView {
        float fov;
        Matrix3 shear;
    };
    ShiftedView getShiftedView(TimeValue t);
    Matrix3 getTiltShiftTransform(TimeValue t);

    static void makeQuadMesh(const Quad& corners, Mesh& mesh);
    Quad getCrossSection(float distance, TimeValue t);
    Quad getConePoints(const INode& node, TimeValue t);
    QuadPair getClipRangePoints(TimeValue t);
    QuadPair getEnviroRangePoints(TimeValue t);
    /// Two points for each line.
    std::vector<Point3> getConeLines(const INode& node, TimeValue t);
    bool isConeVisible(const INode& node, TimeValue t) const;
    std::vector<ShownRange> getShownRanges(TimeValue t);
    Mesh getIconBoxMesh() const;

    void drawMesh(const INode& node, MaxSDK::Graphics::IRenderItemContainer& items) const;
    void drawCone(const INode& node, TimeValue t, MaxSDK::Graphics::IRenderItemContainer& items);
    void drawCone(const INode& node, TimeValue t, ViewExp& view);
    static void drawRangePlanes(const ShownRange& range, const INode& node,
                                MaxSDK::Graphics::IRenderItemContainer& items);
    static void drawRangePlanes(const ShownRange& range, ViewExp& view);

    Mesh iconMesh;
    Mesh focusPlaneMesh;
    RangePlanes environmentPlanes{ENVIRONMENT_RANGE_COLOR};
    RangePlanes clippingPlanes{CLIPPING_RANGE_COLOR};

    /// Off from the first click of a targeted camera until it has a direction to look in.
    bool displayEnabled = true;
    bool placingTarget = false;
    /// The mouse places the target of such a camera.
    bool createdInteractively = false;
    TimeValue lastTargetDistanceTime = TIME_PosInfinity;
    CameraRefTarget nodeRef;
    const NodeCreationWatch nodeWatch{*this, [this](INode& node) { adoptNode(node); }};
};

} // namespace Tamrix
