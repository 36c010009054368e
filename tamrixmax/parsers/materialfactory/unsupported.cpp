#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/tamrixapi/hostmaps.h"
#include "tamrixmaxshared/conversions.h"

#include <host/paramblock.h>
#include <host/stdmaterials.h>

namespace Tamrix {

namespace {

constexpr int FRESNEL_FALLOFF_CODE = 9;
constexpr int UNSUPPORTED_MTL_CODE = 32;

bool isFresnelFalloff(Texmap* const map, const TimeValue t) {
    namespace Falloff = HostMap::Falloff;
    if (!map || map->ClassID() != Falloff::CLASS_ID) {
        return false;
    }
    const IParamBlock2* const block = map->GetParamBlock(0);
    return block && Falloff::Type(block->GetInt(Falloff::TYPE, t)) == Falloff::Type::FRESNEL;
}

} // namespace

IMaterialSet createUnsupported(::Mtl& material, const MaterialContext& context) {
    MSTR hostClassName;
    material.GetClassName(hostClassName);
    const String className = fromMstr(hostClassName);

    UnsupportedMtlData marker;
    copyIdentity(material, marker);
    if (material.ClassID() == Class_ID(MULTI_CLASS_ID, 0)) {
        // It gets here only from inside a container, which has reported it.
        marker.message = u"Unsupported MultiMtl nesting: " + className;
    } else {
        marker.message = u"Unsupported mtl: " + className;
        context.reportWarning(UNSUPPORTED_MTL_CODE, u"Material type '" + className +
                                                        u"' is not supported.\nOffending material: " + marker.name);
    }

    NativeMtlData grey;
    copyIdentity(material, grey);
    grey.diffuse = 0.5f;

    const SharedPtr<IMaterial> seen = marker.createMaterial();
    return {
        .material = grey.createMaterial(), .reflectMaterial = seen, .refractMaterial = seen, .directMaterial = seen};
}

bool checkFresnelFalloff(Texmap* const map, const String& slotName, const String& materialName,
                         const MaterialContext& context) {
    if (!isFresnelFalloff(map, context.params.time)) {
        return false;
    }
    context.reportError(FRESNEL_FALLOFF_CODE, u"Falloff map in Fresnel mode is not supported in " + slotName +
                                                  u" slot.\nOffending material: " + materialName);
    return true;
}

} // namespace Tamrix
