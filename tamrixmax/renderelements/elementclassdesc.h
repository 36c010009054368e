#pragma once

#include "tamrixlib/containers/string.h"

#include <engine/renderelement.h>
#include <host/classdesc.h>

namespace Tamrix {

/// What tells one class of elements from all others.
struct ElementIdentity {
    /// Also its name in scripts.
    const MCHAR* className;
    Class_ID classId;
    /// Several classes share a pass, and differ in their further settings.
    RenderPass passCode;
};

/// What all classes of render elements tell the host alike.
class RenderElementClassDescBase : public ClassDesc2 {
public:
    /// Becomes the class of the block description.
    RenderElementClassDescBase(const ElementIdentity& identity, ParamBlockDesc2& block);

    RenderPass getPassCode() const { return identity.passCode; }

    int IsPublic() override { return TRUE; }
    const MCHAR* ClassName() override { return identity.className; }
    const MCHAR* InternalName() override { return identity.className; }
    Class_ID ClassID() override { return identity.classId; }
    const MCHAR* Category() override { return u"Tamrix"; }
    HINSTANCE HInstance() override;

private:
    ElementIdentity identity;
};

/// Makes elements of one class, or texture-bake elements of it.
template <class TElement, bool isBake = false>
class RenderElementClassDesc final : public RenderElementClassDescBase {
public:
    using RenderElementClassDescBase::RenderElementClassDescBase;

    void* Create(BOOL /*loading*/) override { return static_cast<Animatable*>(new TElement(*this)); }
    SClass_ID SuperClassID() override { return isBake ? BAKE_ELEMENT_CLASS_ID : RENDER_ELEMENT_CLASS_ID; }
};

} // namespace Tamrix
