#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/contract/lightmixmodifiable.h"
#include "tamrixmaxutils/framework/lighttemplate.h"
#include "tamrixmaxutils/framework/targetableobject.h"
#include "tamrixmaxutils/light/dovrellight.h"
#include "tamrixmaxutils/light/gizmo.h"
#include "tamrixmaxutils/light/iesstate.h"
#include "tamrixmaxutils/scene/nodemesh.h"

#include <engine/lighttype.h>
#include <host/light.h>

namespace Tamrix {

/// The first version whose blocks have the switch for the nondirectional look.
inline constexpr DWORD LIGHT_BLOCK_VERSION = 1983713;

class Light;
struct LightTraits : PluginTraits<Light, GenLight> {};

/// An emitting sphere, rectangle, disk or cylinder. Our renderer reads its block and its shape; to the host and to
/// other plug-ins it passes for an omni or a free spot.
class Light final : public LightTemplate<LightTraits>,
                    public LightmixModifiable,
                    public IDovrelLightInterface,
                    public TargetableObject,
                    public MaxSDK::Graphics::IObjectDisplay2,
                    public ITamrixLight,
                    public IShapeMeshSource {
public:
    explicit Light(ClassDesc2* classDesc);

    // The object (light.cpp)

    void Reset() override;
    void cloneDataFrom(const Light& source);
    IOResult Load(ILoad* load) override;
    void RefAdded(RefMakerHandle maker) override;
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;
    using GenLight::GetInterface;
    BaseInterface* GetInterface(Interface_ID id) override;

    int IsRenderable() override { return TRUE; }
    BOOL PolygonCount(TimeValue t, int& faces, int& vertices) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override { return lightShape->getCreateMouseCallBack(); }

    Abstract::LightType& getLightShape(TimeValue t) override;
    Mesh copyShapeMesh(const TimeValue t) override { return getLightShape(t).getMesh(t); }
    const Mesh* getMesh(TimeValue t, const Mesh*& mesh, BOOL& needsDelete) override;
    void getEmission(TimeValue t, const Matrix3& nodeTm, Point3& color, float& intensity, Texmap*& texmap) override;
    void bakeLightMix(const Rgb& color, float multiplier) override;

    /// Brings what depends on a parameter up to date.
    void onParamSet(ParamID id, const PB2Value& value, TimeValue t);

    IParamBlock2& getBlock() const { return *pblock; }
    const IesState& getIesState() const { return ies; }
    bool isInScene() const { return hasNode; }

    /// In the world, as of the last draw. 0 until then.
    float getEmittingArea() const { return emittingArea; }

    /// Encoded for the display. Rendering does not use it.
    Color getViewportColor(TimeValue t, Interval& valid = IgnoredValidity()) const;

    // The viewports (display.cpp)

    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;

    unsigned long GetObjectDisplayRequirement() const override;
    bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext&) override { return true; }
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;
    bool UpdatePerViewItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::UpdateViewContext& viewContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;

    // As one of the host's lights (genlight.cpp). What is not named here answers zero and ignores being set.

    RefResult EvalLightState(TimeValue t, Interval& valid, LightState* state) override;
    int Type() override;
    int GetSpotShape() override;
    BOOL GetUseLight() override;
    void SetUseLight(int on) override;
    Point3 GetRGBColor(const TimeValue t, Interval& valid) override { return getViewportColor(t, valid); }
    void SetRGBColor(TimeValue t, const Point3& color) override;
    float GetIntensity(TimeValue t, Interval& valid) override;
    void SetIntensity(TimeValue t, float intensity) override;
    float GetFallsize(TimeValue t, Interval& valid) override;
    BOOL GetAffectSpecular() override;

    float GetHotspot(TimeValue, Interval&) override { return 0.5f; }
    float GetTDist(TimeValue, Interval&) override { return 100.f; }
    int GetDecayType() override { return DECAY_INVSQ; }
    BOOL IsSpot() override { return TRUE; }

    // These have no meaning for an emitting surface, and a caller should not believe that they worked.
    void SetHotspot(TimeValue, float) override { TAMRIX_STOP(); }
    void SetFallsize(TimeValue, float) override { TAMRIX_STOP(); }

private:
    /// For whenever the block may have been replaced as a whole.
    void rebuild();
    static void finishLoading(IParamBlock2& block, DWORD savedVersion);
    void replaceShape(int kind);
    void changeUnits(int units, TimeValue t);
    void measureArea(TimeValue t, const Matrix3& nodeTm);
    float getHostIntensity(TimeValue t, Interval& valid);

    /// The web of the IES profile, or else the rays of the shape.
    Gizmo makeGizmo(TimeValue t);
    void addLineItems(TimeValue t, const INode& node, MaxSDK::Graphics::IRenderItemContainer& items);

    /// Never null.
    AutoPtr<Abstract::LightType> lightShape;
    int shapeKind = LightShape::SPHERE;
    IesState ies;
    float emittingArea = 0.f;
    /// The units that the intensity is in, when they are known.
    Optional<int> lastUnits;
    bool hasNode = false;

    /// Of the gizmo that was last made.
    Box3 gizmoBox;
    MaxSDK::Graphics::Utilities::SplineItemKey edgesKey;
    MaxSDK::Graphics::Utilities::SplineItemKey gizmoKey;
    MaxSDK::Graphics::RenderItemHandleArray solidItems;
};

} // namespace Tamrix
