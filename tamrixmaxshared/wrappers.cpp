#include "tamrixmaxshared/wrappers.h"

#include "tamrixlib/utility/optional.h"

#include <host/delegation.h>
#include <host/material.h>
#include <host/object.h>
#include <host/paramblock.h>

namespace Tamrix::Utils {
namespace {

constexpr Class_ID SHELL_MTL_CLASS_ID(0x255, 0);
constexpr ParamID SHELL_RENDERED_SLOT = 1;
constexpr Class_ID WRAPPER_MTL_CLASS_ID(0x0ed995e4, 0x6133daf2);

template <typename T>
T* getDelegate(T& extension) {
    auto* plugin = static_cast<MSPlugin*>(extension.GetInterface(I_MAXSCRIPTPLUGIN));
    return plugin ? dynamic_cast<T*>(plugin->get_delegate()) : nullptr;
}

::Mtl* getSubMtl(::Mtl& material, const int slot) {
    return slot >= 0 && slot < material.NumSubMtls() ? material.GetSubMtl(slot) : nullptr;
}

/// Nothing for a material that is no wrapper, and null for an empty wrapper.
Optional<::Mtl*> getWrapped(::Mtl& material, const TimeValue t) {
    if (material.ClassID() == SHELL_MTL_CLASS_ID) {
        const IParamBlock2* block = material.GetParamBlock(0);
        return getSubMtl(material, block ? block->GetInt(SHELL_RENDERED_SLOT, t) : 0);
    }
    if (material.ClassID() == WRAPPER_MTL_CLASS_ID) {
        return getSubMtl(material, 0);
    }
    if (::Mtl* delegate = getDelegate(material)) {
        return delegate;
    }
    if (auto* xref = static_cast<IXRefMaterial*>(material.GetInterface(IID_XREF_MATERIAL))) {
        return xref->GetSourceMaterial();
    }
    return {};
}

::Object* unwrapScripted(::Object* object, const SClass_ID superClass) {
    ::Object* delegate = object && object->SuperClassID() == superClass ? getDelegate(*object) : nullptr;
    return delegate ? unwrapScripted(delegate, superClass) : object;
}

} // namespace

::Mtl* resolveMaterial(::Mtl* material, const TimeValue t) {
    const Optional<::Mtl*> wrapped = material ? getWrapped(*material, t) : std::nullopt;
    return wrapped ? resolveMaterial(*wrapped, t) : material;
}

::Object* unwrapScriptedLight(::Object* object) {
    return unwrapScripted(object, LIGHT_CLASS_ID);
}

::Object* unwrapScriptedCamera(::Object* object) {
    return unwrapScripted(object, CAMERA_CLASS_ID);
}

} // namespace Tamrix::Utils
