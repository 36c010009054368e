#include "standins/host/src/objects/blockobject.h"
#include "standins/host/src/objects/iconobject.h"
#include "standins/host/src/objects/lightstate.h"
#include "standins/host/src/scene/undo.h"

#include <host/interface.h>
#include <host/light.h>
#include <host/material.h>
#include <host/shadecontext.h>
#include <host/shadow.h>

namespace HostStandin {
namespace {

class OmniLight final : public IconObject<BlockObject<GenLight>> {
public:
    enum Param : ParamID {
        ON,
        COLOR,
        MULTIPLIER,
        AFFECT_DIFFUSE,
        AFFECT_SPECULAR,
        DECAY,
        DECAY_RADIUS,
        CAST_SHADOWS,
        USE_GLOBAL_SHADOWS,
        SHADOW_TYPE,
        PROJECTOR_MAP,
    };

    OmniLight();

    void InitNodeName(MSTR& name) override { name = u"Omni"; }
    GenLight* NewLight(int) override { return new OmniLight; }
    int Type() override { return OMNI_LIGHT; }

    using GenLight::CreateLightDesc;
    ObjLightDesc* CreateLightDesc(INode* node, BOOL forceShadowBuffer) override;

    RefResult EvalLightState(const TimeValue t, Interval& valid, LightState* state) override {
        return evalLightState(*this, t, valid, Point3(1.f, 1.f, 1.f), *state);
    }

    BOOL GetUseLight() override { return block->GetInt(ON); }
    void SetUseLight(const int on) override { block->SetValue(ON, 0, on); }
    Point3 GetRGBColor(const TimeValue t, Interval& valid) override { return param<Color>(COLOR, t, valid); }
    void SetRGBColor(const TimeValue t, const Point3& color) override { block->SetValue(COLOR, t, Color(color)); }
    float GetIntensity(const TimeValue t, Interval& valid) override { return param<float>(MULTIPLIER, t, valid); }
    void SetIntensity(const TimeValue t, const float value) override { block->SetValue(MULTIPLIER, t, value); }
    BOOL GetAffectDiffuse() override { return block->GetInt(AFFECT_DIFFUSE); }
    void SetAffectDiffuse(const BOOL on) override { block->SetValue(AFFECT_DIFFUSE, 0, on); }
    BOOL GetAffectSpecular() override { return block->GetInt(AFFECT_SPECULAR); }
    void SetAffectSpecular(const BOOL on) override { block->SetValue(AFFECT_SPECULAR, 0, on); }

    int GetDecayType() override { return block->GetInt(DECAY); }
    void SetDecayType(const int type) override { block->SetValue(DECAY, 0, type); }
    float GetDecayRadius(const TimeValue t, Interval& valid) override { return param<float>(DECAY_RADIUS, t, valid); }
    void SetDecayRadius(const TimeValue t, const float radius) override { block->SetValue(DECAY_RADIUS, t, radius); }

    int GetShadow() override { return block->GetInt(CAST_SHADOWS); }
    void SetShadow(const int on) override { block->SetValue(CAST_SHADOWS, 0, on); }
    int GetUseGlobal() override { return block->GetInt(USE_GLOBAL_SHADOWS); }
    void SetUseGlobal(const int on) override { block->SetValue(USE_GLOBAL_SHADOWS, 0, on); }
    void SetShadowGenerator(ShadowType* type) override { block->SetValue(SHADOW_TYPE, 0, type); }
    /// A light without a type of its own has the global one.
    ShadowType* GetShadowGenerator() override {
        auto* own = dynamic_cast<ShadowType*>(block->GetReferenceTarget(SHADOW_TYPE));
        return own && !GetUseGlobal() ? own : GetCOREInterface()->GetGlobalShadowGenerator();
    }

    int GetProjector() override { return GetProjMap() != nullptr; }
    Texmap* GetProjMap() override { return block->GetTexmap(PROJECTOR_MAP); }
    void SetProjMap(Texmap* map) override { block->SetValue(PROJECTOR_MAP, 0, map); }

    ExclList* GetExclList() override { return &exclusions; }
    ExclList& GetExclusionList() override { return exclusions; }
    BOOL Include() override { return exclusions.TestFlag(NT_INCLUDE); }
    void SetExclusionList(const ExclList& list) override {
        changeUndoably(*this, list, [](OmniLight& light, ExclList& other) {
            std::swap(light.exclusions, other);
            light.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        });
    }

    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) override {
        static_cast<OmniLight*>(to)->exclusions = static_cast<OmniLight*>(from)->exclusions;
        GenLight::BaseClone(from, to, remap);
    }
    IOResult Save(ISave* save) override { return exclusions.Save(save); }
    IOResult Load(ILoad* load) override { return exclusions.Load(load); }

private:
    ExclList exclusions;
};

/// Holds copies of all that `Illuminate` reads, so that render threads never touch the light.
class OmniLightDesc final : public ObjLightDesc {
public:
    OmniLightDesc(OmniLight& light, INode* node) : ObjLightDesc(node), light(light) {}

    ExclList* GetExclList() override { return &exclusions; }

    int Update(const TimeValue t, const RendContext& context, RenderGlobalContext* global, const BOOL shadows,
               const BOOL shadowGeometryChanged) override {
        if (!ObjLightDesc::Update(t, context, global, shadows, shadowGeometryChanged)) {
            return 0;
        }
        exclusions = light.GetExclusionList();
        decayType = light.GetDecayType();
        decayRadius = light.GetDecayRadius(t, IgnoredValidity());
        projector = light.GetProjMap();

        ShadowType* type = shadows && ls.shadow ? light.GetShadowGenerator() : nullptr;
        shadowGenerator.reset(type ? type->CreateShadowGenerator(&light, this, 0) : nullptr);
        return !shadowGenerator ||
               shadowGenerator->Update(t, context, global, lightToWorld, 1.f, DegToRad(90.f), NO_CLIPPING);
    }

    int UpdateViewDepParams(const Matrix3& worldToCam) override {
        return ObjLightDesc::UpdateViewDepParams(worldToCam) &&
               (!shadowGenerator || shadowGenerator->UpdateViewDepParams(worldToCam));
    }

    BOOL Illuminate(ShadeContext& sc, Point3& normal, Color& color, Point3& dir, float& dotNL,
                    float& diffuseCoef) override {
        const Point3 toLight = lightPos - sc.P();
        dir = Normalize(toLight);
        dotNL = DotProd(normal, dir);
        diffuseCoef = std::max(dotNL, 0.f);
        color.Black();
        if (!ls.on || dotNL <= 0.f) {
            return FALSE;
        }
        color = ls.color * globalLightLevel * (ls.intens * decayAt(Length(toLight)));
        if (projector) {
            color *= Color(sc.EvalEnvironMap(projector, Normalize(camToLight.VectorTransform(-dir))));
        }
        const float arriving = shadowGenerator && sc.shadow ? shadowGenerator->Sample(sc, normal, color) : 1.f;
        color *= arriving;
        return arriving > 0.f;
    }

private:
    static constexpr float NO_CLIPPING = 1e30f;

    struct DeleteGenerator {
        void operator()(ShadowGenerator* generator) const { generator->DeleteThis(); }
    };

    /// Within the decay radius the light has its full strength.
    float decayAt(const float distance) const {
        if (decayType == DECAY_NONE || distance <= decayRadius) {
            return 1.f;
        }
        const float ratio = decayRadius / distance;
        return decayType == DECAY_INV ? ratio : ratio * ratio;
    }

    OmniLight& light;
    ExclList exclusions;
    int decayType = DECAY_NONE;
    float decayRadius = 0.f;
    Texmap* projector = nullptr;
    std::unique_ptr<ShadowGenerator, DeleteGenerator> shadowGenerator;
};

ObjLightDesc* OmniLight::CreateLightDesc(INode* node, BOOL) {
    return new OmniLightDesc(*this, node);
}

BuiltInClass<OmniLight> omniClass(LIGHT_CLASS_ID, {OMNI_LIGHT_CLASS_ID, 0}, u"Omnilight");
const ParamRow OMNI_PARAMS[] = {
    boolParam(OmniLight::ON, u"enabled", true),
    colorParam(OmniLight::COLOR, u"color", {1.f, 1.f, 1.f}).animatable(),
    floatParam(OmniLight::MULTIPLIER, u"multiplier", 1.f).animatable(),
    boolParam(OmniLight::AFFECT_DIFFUSE, u"affectDiffuse", true),
    boolParam(OmniLight::AFFECT_SPECULAR, u"affectSpecular", true),
    intParam(OmniLight::DECAY, u"attenDecay", DECAY_NONE).range(DECAY_NONE, DECAY_INVSQ),
    worldParam(OmniLight::DECAY_RADIUS, u"decayRadius", 40.f).range(0, 1e30).animatable(),
    boolParam(OmniLight::CAST_SHADOWS, u"castShadows"),
    boolParam(OmniLight::USE_GLOBAL_SHADOWS, u"useGlobalShadowSettings"),
    referenceParam(OmniLight::SHADOW_TYPE, u"shadowGenerator"),
    texmapParam(OmniLight::PROJECTOR_MAP, u"projectorMap"),
};
ParamBlockDesc2 omniBlock({.name = u"OmniParameters", .classDesc = &omniClass}, OMNI_PARAMS);

OmniLight::OmniLight() : IconObject(omniClass) {}

} // namespace
} // namespace HostStandin
