#include <vendors/vraylight.h>

#include <host/classdesc.h>
#include <host/light.h>
#include <host/node.h>
#include <host/paramblock.h>

#include <vector>

namespace Vendors::VRayLight {

namespace {

enum : ParamID { ON = 0, COLOR = 7, MULTIPLIER = 8, MESH_SOURCE = 50 };

class VRayLightObject;

/// Keeps the light's reference to the shape of a mesh light in step with the picked node.
class MeshSourceAccessor final : public PBAccessor {
public:
    void Set(PB2Value&, ReferenceMaker* owner, ParamID id, int, TimeValue t) override;
};

MeshSourceAccessor meshSourceAccessor;

const std::vector<ParamRow> ROWS = {
    boolParam(ON, u"on", true),
    intParam(1, u"type"),
    floatParam(2, u"size0", 50.f),
    floatParam(3, u"size1", 50.f),
    colorParam(COLOR, u"color", Color(1.f, 1.f, 1.f)),
    floatParam(MULTIPLIER, u"multiplier", 30.f),
    boolParam(9, u"DoubleSided"),
    boolParam(10, u"invisible"),
    intParam(12, u"normalizeColor"),
    texmapParam(18, u"texmap"),
    boolParam(19, u"texmap_on", true),
    boolParam(25, u"affect_diffuse", true),
    boolParam(30, u"affect_reflections", true),
    boolParam(32, u"castShadows", true),
    floatParam(36, u"lightDistribution"),
    floatParam(38, u"color_temperature", 6500.f),
    intParam(39, u"color_mode"),
    nodeParam(40, u"includeList").table(),
    nodeParam(41, u"excludeList").table(),
    nodeParam(MESH_SOURCE, u"mesh_source").accessor(&meshSourceAccessor),
};

class VRayLightObject final : public LightObject {
public:
    explicit VRayLightObject(ClassDesc2& desc) : desc(desc) { desc.MakeAutoParamBlocks(this); }

    Class_ID ClassID() override { return CLASS_ID; }
    void GetClassName(MSTR& name) override { name = u"VRayLight"; }
    const MCHAR* GetObjectName() override { return u"VRayLight"; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(const int i) override { return i == 0 ? block : nullptr; }
    IParamBlock2* GetParamBlockByID(const BlockID id) override { return GetParamBlock(id); }

    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(const int i) override {
        return i == 0 ? block : i == MESH_REFERENCE ? shape : nullptr;
    }
    void SetReference(const int i, const RefTargetHandle target) override {
        if (i == 0) {
            block = static_cast<IParamBlock2*>(target);
        } else if (i == MESH_REFERENCE) {
            shape = target;
        }
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* const clone = static_cast<VRayLightObject*>(desc.Create());
        clone->ReplaceReference(0, remap.CloneRef(block));
        clone->ReplaceReference(MESH_REFERENCE, shape);
        BaseClone(this, clone, remap);
        return clone;
    }

    RefResult EvalLightState(const TimeValue t, Interval& valid, LightState* const state) override {
        state->type = OMNI_LGT;
        state->color = block->GetColor(COLOR, t);
        state->intens = GetIntensity(t, valid);
        state->on = GetUseLight();
        return REF_SUCCEED;
    }
    void SetUseLight(const int on) override { block->SetValue(ON, 0, on); }
    BOOL GetUseLight() override { return block->GetInt(ON, 0); }
    void SetRGBColor(const TimeValue t, const Point3& color) override {
        block->SetValue(COLOR, t, Color(color.x, color.y, color.z));
    }
    Point3 GetRGBColor(const TimeValue t, Interval&) override {
        const Color color = block->GetColor(COLOR, t);
        return {color.r, color.g, color.b};
    }
    void SetIntensity(const TimeValue t, const float intensity) override { block->SetValue(MULTIPLIER, t, intensity); }
    float GetIntensity(const TimeValue t, Interval&) override { return block->GetFloat(MULTIPLIER, t); }

private:
    ClassDesc2& desc;
    IParamBlock2* block = nullptr;
    RefTargetHandle shape = nullptr;
};

void MeshSourceAccessor::Set(PB2Value&, ReferenceMaker* const owner, const ParamID id, int, const TimeValue t) {
    auto* const light = static_cast<VRayLightObject*>(owner);
    INode* const source = light->GetParamBlock(0)->GetINode(id, t);
    light->ReplaceReference(MESH_REFERENCE, source ? source->GetObjectRef() : nullptr);
}

class VRayLightDesc final : public ClassDesc2 {
public:
    VRayLightDesc() : block({.id = 0, .name = u"VRayLight", .classDesc = this, .reference = 0}, ROWS) {}

    int IsPublic() override { return TRUE; }
    void* Create(BOOL = FALSE) override { return static_cast<LightObject*>(new VRayLightObject(*this)); }
    const MCHAR* ClassName() override { return u"VRayLight"; }
    SClass_ID SuperClassID() override { return LIGHT_CLASS_ID; }
    Class_ID ClassID() override { return CLASS_ID; }
    const MCHAR* Category() override { return u"V-Ray"; }

private:
    ParamBlockDesc2 block;
};

} // namespace

ClassDesc2& classDesc() {
    static VRayLightDesc desc;
    return desc;
}

void install() {
    ClassDirectory& directory = ClassDirectory::GetInstance();
    if (!directory.FindClass(LIGHT_CLASS_ID, CLASS_ID)) {
        directory.AddClass(&classDesc());
    }
}

} // namespace Vendors::VRayLight
