#pragma once

#include "tamrixmaxshared/contract/lightmixmodifiable.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxutils/framework/lighttemplate.h"
#include "tamrixmaxutils/framework/nodecreationwatch.h"
#include "tamrixmaxutils/framework/targetableobject.h"

#include <host/light.h>
#include <host/mesh.h>

namespace Tamrix {

class SunObject;
struct SunObjectTraits : PluginTraits<SunObject, GenLight> {};

/// The sun. Our renderer reads its block; to the host and to other renderers it is a directional light, of which they
/// get an approximate picture.
class SunObject final : public LightTemplate<SunObjectTraits>,
                        public LightmixModifiable,
                        public IDovrelSunInterface,
                        public TargetableObject {
public:
    explicit SunObject(ClassDesc2* classDesc);

    IOResult Load(ILoad* load) override;
    using LightTemplate::GetInterface;
    BaseInterface* GetInterface(Interface_ID id) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;

    /// The sphere that stands for the sun where geometry is needed. The sun keeps it.
    Mesh* getMesh(TimeValue t, BOOL& needsDelete);
    /// Whether the daylight system places this sun, going by its first node.
    bool belongsToDaylightSystem() const;

    void bakeLightMix(const Rgb& color, float multiplier) override;
    BOOL getEmission(TimeValue t, INode* node, Matrix3& tm, Point3& color, float& size) override;

    // The viewports.

    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    unsigned long GetObjectDisplayRequirement() const override { return 0; }
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;

    // The light as the host sees it.

    RefResult EvalLightState(TimeValue t, Interval& valid, LightState* state) override;
    BOOL GetUseLight() override;
    void SetUseLight(const int on) override { pblock->SetValue(SunParam::ON, 0, on); }
    /// With the display gamma.
    Point3 GetRGBColor(TimeValue t, Interval& valid = IgnoredValidity()) override;
    void SetRGBColor(const TimeValue t, const Point3& color) override {
        pblock->SetValue(SunParam::COLOR_DIRECT, t, color);
    }
    /// 0 while the sun is off.
    float GetIntensity(TimeValue t, Interval& valid = IgnoredValidity()) override;
    void SetIntensity(const TimeValue t, const float value) override {
        pblock->SetValue(SunParam::INTENSITY, t, value);
    }
    float GetTDist(TimeValue t, Interval& valid = IgnoredValidity()) override;
    BOOL GetAffectSpecular() override { return pblock->GetInt(SunParam::VISIBLE_REFL); }

    int Type() override { return DIR_LIGHT; }
    BOOL IsDir() override { return TRUE; }
    int GetSpotShape() override { return CIRCLE_LIGHT; }
    float GetHotspot(TimeValue, Interval& = IgnoredValidity()) override { return BEAM_RADIUS; }
    float GetFallsize(TimeValue, Interval& = IgnoredValidity()) override { return BEAM_RADIUS; }
    int GetOvershoot() override { return TRUE; }
    int GetShadowType() override { return RAY_TRACED_SHADOWS; }

private:
    static constexpr float BEAM_RADIUS = 100000.f;
    static constexpr int RAY_TRACED_SHADOWS = 1;

    void createMissingTargets();

    /// Null when no node shows the sun.
    INode* findFirstNode() const;
    /// What the air leaves of the sunlight, relative to the sun at the zenith.
    Rgb getRealisticColor(TimeValue t) const;

    Mesh mesh;
    /// The radius that `mesh` was built with.
    float meshSize = INFINITE_FLOAT;

    const NodeCreationWatch nodeWatch;
};

/// Such a node is placed and drawn by that system.
bool isInDaylightSystem(const INode* node);

/// How far from the sun's node is the point that it shines at. The icon is drawn to that scale.
float getSunDistance(INode* node, TimeValue t);

} // namespace Tamrix
