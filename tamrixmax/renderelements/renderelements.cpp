#include "tamrixmax/renderelements/renderelements.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/genericrenderelement.h"

namespace Tamrix {

namespace {

/// The last ones are for developers only.
constexpr int DEVELOPER_CLASS_COUNT = 2;

/// In the order in which the host lists them; scenes remember the classes by their place.
std::span<ClassDesc* const> getClassTable() {
    using namespace Catalogue;
    static ClassDesc* const table[] = {
        &direct,
        &indirect,
        &reflect,
        &refract,
        &translucency,
        &emission,
        &wireColor,
        &id,
        &mask,
        &alpha,
        &components,
        &shadows,
        &texmap,
        &normalsShading,
        &normalsGeometry,
        &normalsDotProduct,
        &worldPosition,
        &zDepth,
        &uvwCoords,
        &sourceColor,
        &albedo,
        &rawComponent,
        &volumetrics,
        &drDebug,
        &renderStamp,
        &beauty,
        &samplingFocus,
        &velocity,
        &bloomGlare,
        &lightSelect,
        &lightMix,
        &primitiveCoords,
        &normalsDiscrepancy,
    };
    return table;
}

} // namespace

int getRenderElementClassDescCount() {
    const int all = int(getClassTable().size());
    return Utils::isDevelopmentEnviro() ? all : all - DEVELOPER_CLASS_COUNT;
}

ClassDesc* getRenderElementClassDesc(const int index) {
    TAMRIX_CHECK(index >= 0 && index < int(getClassTable().size()));
    return getClassTable()[index];
}

bool isTamrixRenderElement(IRenderElement* const element) {
    return dynamic_cast<RenderElement*>(element) != nullptr;
}

} // namespace Tamrix
