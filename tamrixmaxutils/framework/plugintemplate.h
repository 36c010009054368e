#pragma once

// The base of every class of the plug-in. A class is its traits, its own behaviour, and a descriptor with its
// parameter table (see classdescs.h):
//
//     class Shadows;
//     struct ShadowsTraits : PluginTraits<Shadows, ShadowType> {};
//
//     class Shadows final : public PluginTemplate<ShadowsTraits> {
//     public:
//         using PluginTemplate::PluginTemplate;
//     };

#include "tamrixlib/common/check.h"
#include "tamrixmaxshared/maxnoncopyable.h"

#include <host/object.h>
#include <host/paramblock.h>
#include <host/saveload.h>

class IMtlParams;
class MtlBase;
class ParamDlg;

namespace Tamrix {

/// Names a class of the plug-in and the host's class that it extends.
template <class TClass, class TBase>
struct PluginTraits {
    using Class = TClass;
    using Base = TBase;
};

namespace Detail {

/// The host's class, with the name that its new nodes get unless the plug-in's class chooses another.
template <class TBase>
class HostBase : public TBase {};

template <>
class HostBase<GeomObject> : public GeomObject {
public:
    void InitNodeName(MSTR& name) override { name = u"Object"; }
};

template <>
class HostBase<HelperObject> : public HelperObject {
public:
    void InitNodeName(MSTR& name) override { name = u"Helper"; }
};

/// The material editor's rollouts for the blocks of `owner`, opened and closed as the user left them.
ParamDlg* createParamDlgs(ClassDesc2& desc, HWND editor, IMtlParams* params, ReferenceTarget& owner);

} // namespace Detail

/// Everything that the host asks of an object whose state is one parameter block. The block is reference 0, where the
/// renderer looks for it, and sub-anim i is reference i.
template <class TTraits>
class PluginTemplate : public Detail::HostBase<typename TTraits::Base>, public MaxNoncopyable {
public:
    using Base = typename TTraits::Base;
    using Class = typename TTraits::Class;

    explicit PluginTemplate(ClassDesc2* const classDesc) : classDesc(classDesc) {
        classDesc->MakeAutoParamBlocks(this);
    }

    Class_ID ClassID() override { return classDesc->ClassID(); }
    SClass_ID SuperClassID() override { return classDesc->SuperClassID(); }
    void GetClassName(MSTR& name) override { name = classDesc->ClassName(); }

    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int /*i*/) override { return pblock; }
    IParamBlock2* GetParamBlockByID(BlockID) override { return pblock; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(const int i) override { return i == 0 ? pblock : getReferenceImpl(i); }
    void SetReference(const int i, const RefTargetHandle target) override {
        if (i == 0) {
            pblock = dynamic_cast<IParamBlock2*>(target);
        } else {
            setReferenceImpl(i, target);
        }
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

    int NumSubs() override { return NumRefs(); }
    Animatable* SubAnim(const int i) override { return GetReference(i); }
    MSTR SubAnimName(const int i) override { return i == 0 ? u"Pblock" : subAnimNameImpl(i); }
    int SubNumToRefNum(const int i) override { return i; }

    void BeginEditParams(IObjParam* const ip, const ULONG flags, Animatable* const prev = nullptr) override {
        classDesc->BeginEditParams(ip, this, flags, prev);
    }
    void EndEditParams(IObjParam* const ip, const ULONG flags, Animatable* const next = nullptr) override {
        classDesc->EndEditParams(ip, this, flags, next);
    }

    // Over a material or a map these three are the host's own operations.
    virtual void Reset() { classDesc->Reset(this, TRUE, TRUE); }
    virtual ParamDlg* CreateParamDlg(const HWND editor, IMtlParams* const params) {
        return Detail::createParamDlgs(*classDesc, editor, params, *this);
    }
    virtual Interval Validity(const TimeValue t) { return blockValidity(t); }

    IOResult Save(ISave* const save) override {
        save->BeginChunk(BASE_CHUNK);
        const IOResult result = Base::Save(save);
        if (result == IO_OK) {
            save->EndChunk();
        }
        return result;
    }

    /// A class with work to do after loading registers its callback and then calls this.
    IOResult Load(ILoad* const load) override {
        return load->ReadChunks([&](const USHORT id) { return id == BASE_CHUNK ? Base::Load(load) : IO_OK; });
    }

    RefTargetHandle Clone(RemapDir& remap) override {
        auto* const clone = new Class(classDesc);
        if constexpr (std::derived_from<Base, MtlBase>) {
            static_cast<Base&>(*clone) = *this;
        }
        for (int i = 0; i < NumRefs(); ++i) {
            if (ReferenceTarget* const target = GetReference(i); target && this->IsRealDependency(target)) {
                clone->ReplaceReference(i, remap.CloneRef(target));
            }
        }
        this->BaseClone(this, clone, remap);
        clone->cloneDataFrom(static_cast<Class&>(*this));
        return clone;
    }

    /// A class with state outside its references hides this with a public function that copies it.
    void cloneDataFrom(const Class& /*source*/) {}

protected:
    /// Holds the data of the host's base class.
    static constexpr USHORT BASE_CHUNK = 4000;

    // References from 1 on. A class that raises NumRefs overrides all three.
    virtual RefTargetHandle getReferenceImpl(int /*i*/) { TAMRIX_STOP(); }
    virtual void setReferenceImpl(int /*i*/, RefTargetHandle) { TAMRIX_STOP(); }
    virtual const MCHAR* subAnimNameImpl(int /*i*/) { TAMRIX_STOP(); }

    /// When every parameter has the value that it has at `t`.
    Interval blockValidity(const TimeValue t) const {
        Interval valid = FOREVER;
        pblock->GetValidity(t, valid);
        return valid;
    }

    /// Owned through the reference system.
    IParamBlock2* pblock = nullptr;
    ClassDesc2* const classDesc;
};

} // namespace Tamrix
