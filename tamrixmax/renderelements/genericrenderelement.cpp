#include "tamrixmax/renderelements/genericrenderelement.h"

#include <host/hold.h>
#include <host/interface.h>
#include <host/namemaker.h>
#include <host/paramdialogs.h>

namespace Tamrix {

namespace {

MSTR getUnusedElementName(MSTR wanted) {
    const std::unique_ptr<NameMaker> names(GetCOREInterface()->NewNameMaker(FALSE));
    IRenderElementMgr* const manager = GetCOREInterface()->GetCurRenderElementMgr();
    for (int i = 0; manager && i < manager->NumRenderElements(); ++i) {
        names->AddName(manager->GetRenderElement(i)->ElementName());
    }
    if (names->NameExists(wanted)) {
        names->MakeUniqueName(wanted);
    }
    return wanted;
}

} // namespace

template <class TBase>
GenericRenderElement<TBase>::GenericRenderElement(RenderElementClassDescBase& classDesc) : classDesc(classDesc) {
    const SuspendAll noUndoOrKeys;
    classDesc.MakeAutoParamBlocks(this);
    paramBlock->SetValue(ElementParam::NAME, 0, getUnusedElementName(classDesc.ClassName()).data());
}

template <class TBase>
void GenericRenderElement<TBase>::SetEnabled(const BOOL on) {
    paramBlock->SetValue(ElementParam::ENABLED, 0, on);
}

template <class TBase>
BOOL GenericRenderElement<TBase>::IsEnabled() const {
    return paramBlock->GetInt(ElementParam::ENABLED);
}

template <class TBase>
void GenericRenderElement<TBase>::SetFilterEnabled(const BOOL on) {
    paramBlock->SetValue(ElementParam::FILTER, 0, on);
}

template <class TBase>
BOOL GenericRenderElement<TBase>::IsFilterEnabled() const {
    return paramBlock->GetInt(ElementParam::FILTER);
}

template <class TBase>
BOOL GenericRenderElement<TBase>::AtmosphereApplied() const {
    return paramBlock->GetInt(ElementParam::APPLY_ATMOSPHERE);
}

template <class TBase>
BOOL GenericRenderElement<TBase>::ShadowsApplied() const {
    return paramBlock->GetInt(ElementParam::SHADOWS);
}

template <class TBase>
void GenericRenderElement<TBase>::SetElementName(const MCHAR* const newName) {
    paramBlock->SetValue(ElementParam::NAME, 0, newName);
}

template <class TBase>
const MCHAR* GenericRenderElement<TBase>::ElementName() const {
    return paramBlock->GetStr(ElementParam::NAME);
}

template <class TBase>
void GenericRenderElement<TBase>::SetPBBitmap(PBBitmap*& bitmap) const {
    paramBlock->SetValue(ElementParam::BITMAP, 0, bitmap);
}

template <class TBase>
void GenericRenderElement<TBase>::GetPBBitmap(PBBitmap*& bitmap) const {
    bitmap = paramBlock->GetBitmap(ElementParam::BITMAP);
}

template <class TBase>
void* GenericRenderElement<TBase>::GetInterface(const ULONG id) {
    constexpr bool isBake = std::derived_from<TBase, MaxBakeElement10>;
    const bool isBakeId = id == MaxBakeElement::IID || id == MaxBakeElement8::IID || id == MaxBakeElement10::IID;
    return id == MaxRenderElement::IID || (isBake && isBakeId) ? static_cast<TBase*>(this) : TBase::GetInterface(id);
}

template <class TBase>
SFXParamDlg* GenericRenderElement<TBase>::CreateParamDialog(IRendParams* const params) {
    return classDesc.CreateParamDialogs(params, this);
}

template <class TBase>
IOResult GenericRenderElement<TBase>::Save(ISave* const save) {
    this->name = ElementName();
    return TBase::Save(save);
}

template class GenericRenderElement<MaxRenderElement>;
template class GenericRenderElement<MaxBakeElement10>;

} // namespace Tamrix
