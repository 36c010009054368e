#include "tamrixmaxshared/objectstack.h"

#include <host/interface.h>
#include <host/modifier.h>
#include <host/node.h>

#include <algorithm>

namespace Tamrix::Utils {
namespace {

IDerivedObject* asDerived(::Object* object) {
    return object && object->SuperClassID() == GEN_DERIVOB_CLASS_ID ? static_cast<IDerivedObject*>(object) : nullptr;
}

::Object* belowModifiers(::Object* object) {
    while (IDerivedObject* derived = asDerived(object)) {
        object = derived->GetObjRef();
    }
    return object;
}

bool isXRef(::Object* object) {
    return object && object->ClassID() == XREFOBJ_CLASS_ID;
}

bool isRendered(const Modifier& modifier) {
    return !modifier.TestAFlag(A_MOD_DISABLED | A_MOD_DISABLED_INRENDER);
}

} // namespace

::Object* getBaseObject(INode* node, const TimeValue t) {
    ::Object* object = belowModifiers(node ? node->GetObjectRef() : nullptr);
    return isXRef(object) ? belowModifiers(node->EvalWorldState(t).obj) : object;
}

bool hasXRefBase(INode* node) {
    return isXRef(belowModifiers(node ? node->GetObjectRef() : nullptr));
}

Stack<Modifier*> getModifiers(INode* node) {
    Stack<Modifier*> modifiers;
    for (IDerivedObject* derived = asDerived(node ? node->GetObjOrWSMRef() : nullptr); derived;
         derived = asDerived(derived->GetObjRef())) {
        for (int i = 0; i < derived->NumModifiers(); ++i) {
            if (Modifier* modifier = derived->GetModifier(i)) {
                modifiers.push(modifier);
            }
        }
    }
    return modifiers;
}

Stack<Modifier*> getModifiersOfClass(INode* node, const Class_ID classId) {
    Stack<Modifier*> modifiers = getModifiers(node);
    modifiers.removeIf([&](Modifier* modifier) { return modifier->ClassID() != classId || !isRendered(*modifier); });
    return modifiers;
}

bool hasModifierOf(INode* node, const ArrayView<const Class_ID> classIds) {
    return std::ranges::any_of(getModifiers(node), [&](Modifier* modifier) {
        return isRendered(*modifier) && classIds.contains(modifier->ClassID());
    });
}

bool isXRefObject(INode* node) {
    return node && isXRef(node->GetObjectRef());
}

String getXRefSceneName(INode* node) {
    while (node && node->GetParentNode()) {
        node = node->GetParentNode();
    }
    const INode& scene = *GetCOREInterface()->GetRootNode();
    for (int i = 0; i < scene.GetXRefFileCount(); ++i) {
        if (scene.GetXRefTree(i) == node) {
            return scene.GetXRefFileName(i);
        }
    }
    return {};
}

} // namespace Tamrix::Utils
