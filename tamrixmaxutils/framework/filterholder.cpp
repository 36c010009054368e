#include "tamrixmaxutils/framework/filterholder.h"

#include "tamrixmaxshared/contract/renderer.h"

#include <host/classdesc.h>

namespace Tamrix {

FilterHolder& FilterHolder::getInstance() {
    static FilterHolder instance;
    return instance;
}

bool FilterHolder::Include(ClassDesc& candidate, int /*slot*/) {
    ClassDesc* const renderer = ClassDirectory::GetInstance().FindClass(RENDERER_CLASS_ID, TAMRIX_RENDERER_CLASS_ID);
    IMtlRender_Compatibility_MtlBase* const compatibility = Get_IMtlRender_Compatibility_MtlBase(candidate);
    return !renderer || !compatibility || compatibility->IsCompatibleWithRenderer(*renderer);
}

} // namespace Tamrix
