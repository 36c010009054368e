#pragma once

#include "standins/host/src/ui/rollouts/autodialogs.h"

#include <host/material.h>
#include <host/paramblock.h>

namespace HostStandin {

/// A material, map or part of a map that keeps everything in one parameter block, and reads it once per change.
template <class Base>
class BlockShader : public Base {
public:
    Class_ID ClassID() override { return descriptor.ClassID(); }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override {
        block = dynamic_cast<IParamBlock2*>(target);
        validity.SetEmpty();
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) override {
        if (message == REFMSG_CHANGE) {
            validity.SetEmpty();
        }
        return REF_SUCCEED;
    }

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int) override { return block; }
    MSTR SubAnimName(int) override { return u"Parameters"; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return block; }

    void Reset() override { descriptor.Reset(this); }
    ParamDlg* CreateParamDlg(HWND, IMtlParams* editor) override { return createPlainDialog(*editor, *this); }

    void Update(const TimeValue t, Interval& valid) override {
        if (!validity.InInterval(t)) {
            Interval fresh = FOREVER;
            block->GetValidity(t, fresh);
            updateInputs(t, fresh);
            readParameters(t);
            validity = fresh;
        }
        valid &= validity;
    }

    Interval Validity(const TimeValue t) override {
        Interval valid = FOREVER;
        Update(t, valid);
        return valid;
    }

protected:
    explicit BlockShader(ClassDesc2& descriptor) : descriptor(descriptor) { descriptor.MakeAutoParamBlocks(this); }

    /// Keeps what evaluation needs. The inputs are up to date by then.
    virtual void readParameters(TimeValue) {}

    IParamBlock2* block = nullptr;

private:
    void updateInputs(const TimeValue t, Interval& valid) {
        for (int i = 0; i < block->NumRefs(); ++i) {
            if (auto* input = dynamic_cast<MtlBase*>(block->GetReference(i))) {
                input->Update(t, valid);
            }
        }
    }

    ClassDesc2& descriptor;
    Interval validity;
};

} // namespace HostStandin
