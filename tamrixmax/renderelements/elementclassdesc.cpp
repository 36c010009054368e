#include "tamrixmax/renderelements/elementclassdesc.h"

#include "tamrixmax/core/environment.h"

#include <host/paramdesc.h>

namespace Tamrix {

RenderElementClassDescBase::RenderElementClassDescBase(const ElementIdentity& identity, ParamBlockDesc2& block)
    : identity(identity) {
    block.SetClassDesc(this);
}

HINSTANCE RenderElementClassDescBase::HInstance() {
    return MaxEnvironment::getModule();
}

} // namespace Tamrix
