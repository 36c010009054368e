#pragma once

// Materials, maps and modifiers of which only the class id and the parameters matter, such as other vendors'.
//
//     ForeignClass<ForeignMtl> velvetClass(u"Velvet", Class_ID(7, 1), {floatParam(1, u"sheen")});

#include <host/material.h>
#include <host/modifier.h>
#include <host/paramblock.h>

namespace Testing {

/// Its block is reference 0. It answers with it for every index below 4, as if it had that many.
template <class TBase>
class ForeignObject : public TBase {
public:
    explicit ForeignObject(ClassDesc2& desc) : desc(desc) { desc.MakeAutoParamBlocks(this); }

    Class_ID ClassID() override { return desc.ClassID(); }
    void GetClassName(MSTR& name) override { name = desc.ClassName(); }
    int NumParamBlocks() override { return 4; }
    IParamBlock2* GetParamBlock(int) override { return block; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* const clone = static_cast<TBase*>(desc.Create());
        clone->ReplaceReference(0, remap.CloneRef(block));
        this->BaseClone(this, clone, remap);
        return clone;
    }

protected:
    ClassDesc2& desc;
    IParamBlock2* block = nullptr;
};

/// Its sub-maps and sub-materials are the parameters with a `subObject` number.
template <class TBase>
class ForeignMtlBase : public ForeignObject<TBase> {
public:
    using ForeignObject<TBase>::ForeignObject;

    void Update(TimeValue, Interval&) override {}
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }
    int NumSubTexmaps() override { return 32; }
    Texmap* GetSubTexmap(const int slot) override { return this->block->GetTexmap(findSlot(slot)); }

protected:
    ParamID findSlot(const int slot) const {
        const auto defs = this->block->GetDesc()->ParamDefs();
        const auto found = std::ranges::find(defs, slot, &ParamDef::subobj_no);
        return found != defs.end() ? found->ID : ParamID(-1);
    }
};

class ForeignMtl : public ForeignMtlBase<Mtl> {
public:
    static constexpr SClass_ID SUPER_CLASS = MATERIAL_CLASS_ID;
    using ForeignMtlBase::ForeignMtlBase;

    Mtl* GetSubMtl(const int slot) override { return block->GetMtl(findSlot(slot)); }
    Color GetAmbient(int, BOOL) override { return {}; }
    Color GetDiffuse(int, BOOL) override { return {}; }
    Color GetSpecular(int, BOOL) override { return {}; }
    float GetShininess(int, BOOL) override { return 0.f; }
    float GetShinStr(int, BOOL) override { return 0.f; }
    float GetXParency(int, BOOL) override { return 0.f; }
    void SetAmbient(Color, TimeValue) override {}
    void SetDiffuse(Color, TimeValue) override {}
    void SetSpecular(Color, TimeValue) override {}
    void SetShininess(float, TimeValue) override {}
    void Shade(ShadeContext&) override {}
};

/// White and flat.
class ForeignTex : public ForeignMtlBase<Texmap> {
public:
    static constexpr SClass_ID SUPER_CLASS = TEXMAP_CLASS_ID;
    using ForeignMtlBase::ForeignMtlBase;

    AColor EvalColor(ShadeContext&) override { return {1.f, 1.f, 1.f}; }
    Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }
};

/// Changes nothing.
class ForeignModifier : public ForeignObject<Modifier> {
public:
    static constexpr SClass_ID SUPER_CLASS = OSM_CLASS_ID;
    using ForeignObject::ForeignObject;

    ChannelMask ChannelsUsed() override { return 0; }
    ChannelMask ChannelsChanged() override { return 0; }
    Class_ID InputType() override { return {TRIOBJ_CLASS_ID, 0}; }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
};

/// A static of a test's file.
template <class T>
class ForeignClass final : public ClassDesc2 {
public:
    ForeignClass(const MCHAR* name, const Class_ID id, const std::vector<ParamRow>& rows = {})
        : name(name), id(id), blockDesc({.name = name, .classDesc = this}, rows) {}

    /// Makes it known to the running host, and so to scripts, unless a plug-in has brought a class of this id.
    void install() { ClassDirectory::GetInstance().AddClass(this); }

    int IsPublic() override { return TRUE; }
    void* Create(BOOL = FALSE) override { return new T(*this); }
    const MCHAR* ClassName() override { return name; }
    SClass_ID SuperClassID() override { return T::SUPER_CLASS; }
    Class_ID ClassID() override { return id; }
    const MCHAR* Category() override { return u""; }

private:
    const MCHAR* const name;
    const Class_ID id;
    ParamBlockDesc2 blockDesc;
};

} // namespace Testing
