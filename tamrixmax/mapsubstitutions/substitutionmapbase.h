#pragma once

#include "tamrixlib/common/check.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixmax/tamrixapi/hostmaps.h"

#include <host/material.h>
#include <host/textureoutput.h>

namespace Tamrix::Detail {

/// Renders in the place of one of the host's maps, with the parameters of that source map. It lives only in a
/// render's private clone, so it is never edited, shown or saved.
class SubstitutionMapBase : public Texmap {
public:
    Texmap& getSource() const { return *static_cast<Texmap*>(references.back()); }

    int NumRefs() override { return references.size(); }
    RefTargetHandle GetReference(const int i) override { return references[i]; }
    void SetReference(const int i, const RefTargetHandle target) override { references[i] = target; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    Interval Validity(const TimeValue t) override { return getSource().Validity(t); }

    void Reset() override { TAMRIX_STOP(); }
    RefTargetHandle Clone(RemapDir&) override { TAMRIX_STOP(); }
    IOResult Save(ISave*) override { TAMRIX_STOP(); }
    IOResult Load(ILoad*) override { TAMRIX_STOP(); }
    ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { TAMRIX_STOP(); }
    DWORD_PTR GetActiveTexHandle(TimeValue, TexHandleMaker&) override { TAMRIX_STOP(); }

protected:
    struct Input {
        AColor color;
        /// Null while it is switched off.
        Texmap* map = nullptr;
    };

    /// The references are the output, as many private parts as the class asks for, and the source.
    SubstitutionMapBase(Texmap& source, int furtherParts);
    ~SubstitutionMapBase() override;

    IParamBlock2& getSourceBlock() const { return *getSource().GetParamBlock(0); }
    /// Also brings the map up to date.
    Input readInput(const HostMap::ColorSlot& slot, TimeValue t, Interval& valid) const;
    /// Makes reference `own` a new clone of a reference of the source.
    ReferenceTarget* clonePart(int own, int sourceReference);
    void updateOutput(int sourceReference, TimeValue t, Interval& valid);

    template <typename T>
    T filter(const T& value) const {
        return output ? output->Filter(value) : value;
    }

private:
    Stack<RefTargetHandle> references;
    TextureOutput* output = nullptr;
};

} // namespace Tamrix::Detail
