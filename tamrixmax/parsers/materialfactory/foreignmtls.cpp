#include "tamrixmax/parsers/materialfactory/foreignmtls.h"

#include <host/material.h>

namespace Tamrix {

bool isVRayMaterial(::Mtl& material) {
    const Class_ID id = material.ClassID();
    return id == VRAY_MTL_CLASS_ID || (id == MISSING_PLUGIN_CLASS_ID && material.SuperClassID() == MATERIAL_CLASS_ID);
}

} // namespace Tamrix
