#pragma once

#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <host/hold.h>
#include <host/uvgen.h>

namespace Tamrix {

namespace Detail {

/// Adds the rollout of `part` to what createParamDlgs answered, and answers the dialog that shows it.
ParamDlg* addParamDlg(ClassDesc2& desc, ParamDlg* master, HWND editor, IMtlParams* params, MtlBase& part);

/// Has a dialog edit another object of the same class.
void showInParamDlg(ParamDlg& dialog, ReferenceTarget* thing);

} // namespace Detail

/// A map on the host's standard coordinates. TSampler is its MapSampler, made from a pointer to the map.
/// The class's updateImpl updates `uvGen`.
template <class TTraits, class TSampler>
class UvGenTexmapTemplate : public TexmapTemplate<TTraits> {
public:
    explicit UvGenTexmapTemplate(ClassDesc2* const classDesc)
        : TexmapTemplate<TTraits>(classDesc), sampler(getThisAsClass()) {
        const HoldSuspend unrecorded;
        this->ReplaceReference(UVGEN_REFERENCE, GetNewDefaultUVGen());
    }

    int NumRefs() override { return UVGEN_REFERENCE + 1; }

    UVGen* GetTheUVGen() override { return uvGen; }
    void GetUVTransform(Matrix3& transform) override { uvGen->GetUVTransform(transform); }
    int GetTextureTiling() override { return uvGen->GetTextureTiling(); }
    int GetUVWSource() override { return uvGen->GetUVWSource(); }
    int GetMapChannel() override { return uvGen->GetMapChannel(); }
    ULONG LocalRequirements(const int subMtlNum) override { return uvGen->Requirements(subMtlNum); }

    Interval Validity(const TimeValue t) override { return this->blockValidity(t) & uvGen->Validity(t); }

    void Reset() override {
        uvGen->Reset();
        TexmapTemplate<TTraits>::Reset();
    }

    BOOL SetDlgThing(ParamDlg* const dialog) override {
        if (!dialog || dialog != coordinatesDialog) {
            return FALSE;
        }
        Detail::showInParamDlg(*dialog, uvGen);
        return TRUE;
    }

protected:
    static constexpr int UVGEN_REFERENCE = 1;

    /// The CreateParamDlg of a map that lets the user edit its coordinates.
    ParamDlg* createParamDlgWithCoordinates(const HWND editor, IMtlParams* const params) {
        ParamDlg* const master = TexmapTemplate<TTraits>::CreateParamDlg(editor, params);
        coordinatesDialog = Detail::addParamDlg(*this->classDesc, master, editor, params, *uvGen);
        return master;
    }

    RefTargetHandle getReferenceImpl(const int i) override {
        TAMRIX_CHECK(i == UVGEN_REFERENCE);
        return uvGen;
    }
    void setReferenceImpl(const int i, const RefTargetHandle target) override {
        TAMRIX_CHECK(i == UVGEN_REFERENCE);
        uvGen = dynamic_cast<UVGen*>(target);
    }
    const MCHAR* subAnimNameImpl(const int i) override {
        TAMRIX_CHECK(i == UVGEN_REFERENCE);
        return u"UVGen";
    }

    TSampler sampler;
    UVGen* uvGen = nullptr;

private:
    /// Only the address is taken, while the class is still under construction.
    [[gnu::no_sanitize("vptr")]] typename TTraits::Class* getThisAsClass() {
        return static_cast<typename TTraits::Class*>(this);
    }

    /// The one that was opened last. It is only compared, as the editor may have closed it.
    static inline ParamDlg* coordinatesDialog = nullptr;
};

} // namespace Tamrix
