#pragma once

#include "tamrixmax/renderelements/elementclassdesc.h"

#include <host/paramblock.h>
#include <host/renderelement.h>

namespace Tamrix {

struct RenderParams;

/// The parameters that open the block of every element.
struct ElementParam {
    enum : ParamID {
        ENABLED = 100,
        FILTER = 101,
        NAME = 102,
        BITMAP = 103,
        SHADOWS = 105,
        APPLY_ATMOSPHERE = 106,
    };
};

/// An element whose whole state is one parameter block and whose picture the engine computes. The base is the host's
/// MaxRenderElement or MaxBakeElement10.
template <class TBase>
class GenericRenderElement : public TBase {
public:
    /// It is named after its class, with a number when the scene has an element of that name already.
    explicit GenericRenderElement(RenderElementClassDescBase& classDesc);

    RenderPass getPassCode() const { return classDesc.getPassCode(); }

    /// Completes the description of the pass, whose code, name and filtering have been set. Most passes need more.
    virtual void getAdditionalSettings(const RenderParams& /*params*/, RenderElementData& /*data*/) {}

    /// For the render: the frame buffer's answer when it was given this element.
    bool frameBufferFlag = false;

    void SetEnabled(BOOL on) override;
    BOOL IsEnabled() const override;
    void SetFilterEnabled(BOOL on) override;
    BOOL IsFilterEnabled() const override;
    BOOL BlendOnMultipass() const override { return TRUE; }
    BOOL AtmosphereApplied() const override;
    BOOL ShadowsApplied() const override;
    void SetElementName(const MCHAR* newName) override;
    const MCHAR* ElementName() const override;
    void SetPBBitmap(PBBitmap*& bitmap) const override;
    void GetPBBitmap(PBBitmap*& bitmap) const override;

    MSTR GetName() override { return classDesc.ClassName(); }
    void GetClassName(MSTR& className) override { className = GetName(); }
    Class_ID ClassID() override { return classDesc.ClassID(); }
    using TBase::GetInterface;
    void* GetInterface(ULONG id) override;
    SFXParamDlg* CreateParamDialog(IRendParams* params) override;

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int) override { return paramBlock; }
    MSTR SubAnimName(int) override { return u"Pblock"; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return paramBlock; }
    IParamBlock2* GetParamBlockByID(BlockID) override { return paramBlock; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return paramBlock; }
    void SetReference(int, const RefTargetHandle target) override { paramBlock = static_cast<IParamBlock2*>(target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

    IOResult Save(ISave* save) override;

protected:
    IParamBlock2* paramBlock = nullptr;

private:
    RenderElementClassDescBase& classDesc;
};

extern template class GenericRenderElement<MaxRenderElement>;
extern template class GenericRenderElement<MaxBakeElement10>;

/// The base of the render elements, and the whole of those that have no settings.
using RenderElement = GenericRenderElement<MaxRenderElement>;

} // namespace Tamrix
