#pragma once

#include <host/classdesc.h>
#include <host/object.h>
#include <host/paramblock.h>

#include <initializer_list>
#include <vector>

namespace Vendors {

/// An object, modifier or material of the fakes whose only references are its parameter blocks, reference i holding
/// block i.
/// `TSelf` is the class made by the class description, which a clone is made as.
template <typename TSelf, typename TBase = GeomObject, int BLOCK_COUNT = 1>
class BlockObject : public TBase {
public:
    explicit BlockObject(ClassDesc2& desc) : desc(desc) { desc.MakeAutoParamBlocks(this); }

    Class_ID ClassID() override { return desc.ClassID(); }
    void GetClassName(MSTR& name) override { name = desc.ClassName(); }
    int NumParamBlocks() override { return BLOCK_COUNT; }
    IParamBlock2* GetParamBlock(const int i) override { return 0 <= i && i < BLOCK_COUNT ? blocks[i] : nullptr; }
    int NumRefs() override { return BLOCK_COUNT; }
    RefTargetHandle GetReference(const int i) override { return GetParamBlock(i); }
    void SetReference(const int i, const RefTargetHandle target) override {
        if (0 <= i && i < BLOCK_COUNT) {
            blocks[i] = static_cast<IParamBlock2*>(target);
        }
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* const clone = static_cast<TSelf*>(static_cast<TBase*>(desc.Create()));
        for (int i = 0; i < BLOCK_COUNT; ++i) {
            clone->ReplaceReference(i, remap.CloneRef(blocks[i]));
        }
        this->BaseClone(this, clone, remap);
        return clone;
    }

    IParamBlock2* block(const int i = 0) const { return blocks[i]; }

protected:
    ClassDesc2& desc;

private:
    IParamBlock2* blocks[BLOCK_COUNT] = {};
};

/// A geometric object of the fakes, whose nodes are first named after its class.
template <typename TSelf, int BLOCK_COUNT = 1>
class BlockGeomObject : public BlockObject<TSelf, GeomObject, BLOCK_COUNT> {
public:
    using BlockObject<TSelf, GeomObject, BLOCK_COUNT>::BlockObject;

    const MCHAR* GetObjectName() override { return this->desc.ClassName(); }
};

/// The description of a public geometric class of the fakes whose one parameter block is named as the class.
template <typename TObject>
class BlockObjectDesc : public ClassDesc2 {
public:
    BlockObjectDesc(const MCHAR* name, const Class_ID id, const MCHAR* category, const BlockID blockId,
                    const std::vector<ParamRow>& rows)
        : name(name),
          id(id),
          category(category),
          block({.id = blockId, .name = name, .classDesc = this, .reference = 0}, rows) {}

    int IsPublic() override { return TRUE; }
    void* Create(BOOL = FALSE) override { return static_cast<GeomObject*>(new TObject(*this)); }
    const MCHAR* ClassName() override { return name; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return id; }
    const MCHAR* Category() override { return category; }

private:
    const MCHAR* const name;
    const Class_ID id;
    const MCHAR* const category;
    ParamBlockDesc2 block;
};

/// Enters the geometric classes into the host's directory, each unless a class of its id is there already.
inline void addGeomClasses(const std::initializer_list<ClassDesc2*> classes) {
    ClassDirectory& directory = ClassDirectory::GetInstance();
    for (ClassDesc2* const each : classes) {
        if (!directory.FindClass(GEOMOBJECT_CLASS_ID, each->ClassID())) {
            directory.AddClass(each);
        }
    }
}

} // namespace Vendors
