#include "tamrixmax/maxapi/classdesc.h"

#include "tamrixmax/core/environment.h"
#include "tamrixmax/maxapi/tamrixmax.h"

namespace Tamrix {

TamrixClassDesc& TamrixClassDesc::get() {
    static TamrixClassDesc desc;
    return desc;
}

void* TamrixClassDesc::Create(const BOOL loading) {
    return static_cast<Renderer*>(new TamrixMax(loading));
}

Class_ID TamrixClassDesc::ClassID() {
    return TAMRIX_RENDERER_CLASS_ID;
}

HINSTANCE TamrixClassDesc::HInstance() {
    return MaxEnvironment::getModule();
}

} // namespace Tamrix
