#include "standins/host/src/shading/blockshader.h"

#include <host/shadecontext.h>
#include <host/stdmaterials.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

constexpr ParamID MATERIALS = MultiMtl::multi_mtls;
constexpr int INITIAL_COUNT = 10;

/// Gives every material its switch, and its place in the list as its id.
void matchTablesToMaterials(IParamBlock2& block) {
    const int count = block.Count(MATERIALS);
    const int numbered = block.Count(MultiMtl::multi_ids);
    block.SetCount(MultiMtl::multi_ons, count);
    block.SetCount(MultiMtl::multi_ids, count);
    for (int slot = numbered; slot < count; ++slot) {
        block.SetValue(MultiMtl::multi_ids, 0, slot, slot);
    }
}

struct MaterialListAccessor : PBAccessor {
    void TabChanged(tab_changes, Tab<PB2Value>*, ReferenceMaker* owner, ParamID, int, int) override {
        matchTablesToMaterials(*owner->GetParamBlock(0));
    }
} materialListAccessor;

const ParamRow PARAMS[] = {
    mtlParam(MATERIALS, u"materialList").table(INITIAL_COUNT).subObject(0).accessor(&materialListAccessor),
    boolParam(MultiMtl::multi_ons, u"mapEnabled", true).table(),
    intParam(MultiMtl::multi_ids, u"materialIDList").table().readOnly(),
};

class MultiMaterial : public BlockShader<MultiMtl> {
public:
    MultiMaterial();

    BOOL IsMultiMtl() override { return TRUE; }
    int NumSubMtls() override { return block->Count(MATERIALS); }
    void SetNumSubMtls(const int count) override { block->SetCount(MATERIALS, count); }
    Mtl* GetSubMtl(const int slot) override { return block->GetMtl(MATERIALS, 0, slot); }
    void SetSubMtl(const int slot, Mtl* material) override {
        if (slot >= NumSubMtls()) {
            SetNumSubMtls(slot + 1);
        }
        block->SetValue(MATERIALS, 0, material, slot);
    }

    void Shade(ShadeContext& context) override {
        if (Mtl* material = shading(context)) {
            material->Shade(context);
        }
    }
    float EvalDisplacement(ShadeContext& context) override {
        Mtl* material = shading(context);
        return material ? material->EvalDisplacement(context) : 0.f;
    }

    Color GetAmbient(const int id, const BOOL back) override { return ask(&Mtl::GetAmbient, id, back); }
    Color GetDiffuse(const int id, const BOOL back) override { return ask(&Mtl::GetDiffuse, id, back); }
    Color GetSpecular(const int id, const BOOL back) override { return ask(&Mtl::GetSpecular, id, back); }
    float GetShininess(const int id, const BOOL back) override { return ask(&Mtl::GetShininess, id, back); }
    float GetShinStr(const int id, const BOOL back) override { return ask(&Mtl::GetShinStr, id, back); }
    float GetXParency(const int id, const BOOL back) override { return ask(&Mtl::GetXParency, id, back); }

    void SetAmbient(const Color color, const TimeValue t) override { tellAll(&Mtl::SetAmbient, color, t); }
    void SetDiffuse(const Color color, const TimeValue t) override { tellAll(&Mtl::SetDiffuse, color, t); }
    void SetSpecular(const Color color, const TimeValue t) override { tellAll(&Mtl::SetSpecular, color, t); }
    void SetShininess(const float value, const TimeValue t) override { tellAll(&Mtl::SetShininess, value, t); }

private:
    /// Material ids beyond the list start over.
    static int slotOf(const int id, const int count) { return count > 0 ? std::max(id, 0) % count : 0; }

    template <class T>
    T ask(T (Mtl::*getter)(int, BOOL), const int id, const BOOL back) {
        Mtl* material = GetSubMtl(slotOf(id, NumSubMtls()));
        return material ? (material->*getter)(id, back) : T();
    }

    template <class T>
    void tellAll(void (Mtl::*setter)(T, TimeValue), const T value, const TimeValue t) {
        for (int slot = 0; slot < NumSubMtls(); ++slot) {
            if (Mtl* material = GetSubMtl(slot)) {
                (material->*setter)(value, t);
            }
        }
    }

    Mtl* shading(const ShadeContext& context) const {
        return materials.empty() ? nullptr : materials[slotOf(context.mtlNum, int(materials.size()))];
    }

    void readParameters(TimeValue) override {
        materials.clear();
        for (int slot = 0; slot < NumSubMtls(); ++slot) {
            materials.push_back(block->GetInt(multi_ons, 0, slot) ? GetSubMtl(slot) : nullptr);
        }
    }

    std::vector<Mtl*> materials;
};

BuiltInClass<MultiMaterial> multiClass(MATERIAL_CLASS_ID, {MULTI_CLASS_ID, 0}, u"Multimaterial");
ParamBlockDesc2 blockDesc({.name = u"multi", .classDesc = &multiClass}, PARAMS);

MultiMaterial::MultiMaterial() : BlockShader(multiClass) {
    matchTablesToMaterials(*block);
}

} // namespace
} // namespace HostStandin

MultiMtl* NewDefaultMultiMtl() {
    return new HostStandin::MultiMaterial;
}
