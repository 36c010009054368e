#pragma once

#include "standins/host/src/ui/rollouts/autodialogs.h"

#include <host/paramblock.h>
#include <host/subsystem.h>

namespace HostStandin {

/// One of the host's own objects, with all its state in one parameter block.
template <class Base>
class BlockObject : public Base {
public:
    explicit BlockObject(ClassDesc2& desc) : desc(desc) { desc.MakeAutoParamBlocks(this); }

    Class_ID ClassID() override { return desc.ClassID(); }
    const MCHAR* GetObjectName() override { return desc.ClassName(); }

    void BeginEditParams(IObjParam*, ULONG, Animatable*) override { beginPlainEdit(*this); }
    void EndEditParams(IObjParam* ip, const ULONG flags, Animatable* next) override {
        desc.EndEditParams(ip, this, flags, next);
    }

    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(const int i) override { return i == 0 ? block : nullptr; }
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int) override { return block; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override { block = dynamic_cast<IParamBlock2*>(target); }

protected:
    template <class T>
    T param(const ParamID id, const TimeValue t, Interval& valid) const {
        T value{};
        block->GetValue(id, t, value, valid);
        return value;
    }

    IParamBlock2* block = nullptr;

private:
    ClassDesc2& desc;
};

} // namespace HostStandin
