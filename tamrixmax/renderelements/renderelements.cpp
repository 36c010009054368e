#include "tamrixmax/renderelements/renderelements.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/genericrenderelement.h"

namespace Tamrix {

namespace {

/// In the order in which the host lists them.
std::span<ClassDesc* const> getClassTable() {
    using namespace Catalogue;
    static ClassDesc* const table[] = {
        &direct,       &indirect,    &reflect,     &refract, &translucency,  &emission,
        &id,           &alpha,       &components,  &shadows, &sourceColor,   &albedo,
        &rawComponent, &volumetrics, &renderStamp, &beauty,  &samplingFocus, &bloomGlare,
    };
    return table;
}

} // namespace

int getRenderElementClassDescCount() {
    return int(getClassTable().size());
}

ClassDesc* getRenderElementClassDesc(const int index) {
    TAMRIX_CHECK(index >= 0 && index < getRenderElementClassDescCount());
    return getClassTable()[index];
}

bool isTamrixRenderElement(IRenderElement* const element) {
    return dynamic_cast<RenderElement*>(element) != nullptr;
}

} // namespace Tamrix
