#include "tamrixmax/parsers/materialfactory/converters.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/conversions.h"

#include <host/material.h>

namespace Tamrix {

namespace {

constexpr int NESTED_MULTI_MTL_CODE = 30;
constexpr const char16_t* SELECT_LABEL = u"Select object";

} // namespace

IMaterialSet MaterialContext::makeSet(const Abstract::MtlData& data) const {
    return {.material = data.createMaterial(),
            .visibleToGi = state.visibleToGi,
            .visibleInReflections = state.visibleInReflections,
            .visibleInRefractions = state.visibleInRefractions,
            .visibleDirectly = state.visibleDirectly};
}

Flags<MapFlag> MaterialContext::getOpacityFlags() const {
    Flags<MapFlag> flags = MapFlag::MONO;
    flags.set(MapFlag::UNFILTERED, params.texmapFiltering == TexmapFiltering::ALL_BUT_OPACITY);
    return flags;
}

void MaterialContext::reportWarning(const int code, const String& text) const {
    if (!params.inMtlEdit) {
        reportNodeWarning(node, code, text, SELECT_LABEL);
    }
}

void MaterialContext::reportError(const int code, const String& text) const {
    if (!params.inMtlEdit) {
        reportNodeError(node, code, text, SELECT_LABEL);
    }
}

void copyIdentity(const ::Mtl& material, BaseMtlData& data) {
    data.name = fromMstr(material.GetName());
    data.materialId = static_cast<int>(material.GetGBufID());
}

void setSelfIllumination(NativeMtlData& data, const ColorOrMap& emission) {
    data.emission = emission;
    data.selfIlluminationOnly = emission.map || emission.average >= NEGLIGIBLE;
}

void warnNestedMultiMtl(::Mtl* const subMaterial, const String& containerName, const MaterialContext& context) {
    if (subMaterial && subMaterial->IsMultiMtl()) {
        context.reportWarning(NESTED_MULTI_MTL_CODE, u"Nesting 'Multi/Sub-Object' materials inside '" + containerName +
                                                         u"' material is currently not supported.");
    }
}

} // namespace Tamrix
