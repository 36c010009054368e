#pragma once

#include <host/classdesc.h>
#include <host/object.h>
#include <host/paramblock.h>

namespace Vendors {

/// A geometric object of the fakes whose only reference is its one parameter block. `TSelf` is the class made by the
/// class description, which a clone is made as.
template <typename TSelf>
class OneBlockObject : public GeomObject {
public:
    explicit OneBlockObject(ClassDesc2& desc) : desc(desc) { desc.MakeAutoParamBlocks(this); }

    Class_ID ClassID() override { return desc.ClassID(); }
    void GetClassName(MSTR& name) override { name = desc.ClassName(); }
    const MCHAR* GetObjectName() override { return desc.ClassName(); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(const int i) override { return i == 0 ? block : nullptr; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(const int i) override { return i == 0 ? block : nullptr; }
    void SetReference(const int i, const RefTargetHandle target) override {
        if (i == 0) {
            block = static_cast<IParamBlock2*>(target);
        }
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* const clone = static_cast<TSelf*>(static_cast<GeomObject*>(desc.Create()));
        clone->ReplaceReference(0, remap.CloneRef(block));
        BaseClone(this, clone, remap);
        return clone;
    }

protected:
    ClassDesc2& desc;
    IParamBlock2* block = nullptr;
};

} // namespace Vendors
