#include <host/object.h>

#include <host/hold.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/renderitems.h>
#include <host/subsystem.h>
#include <host/triobject.h>

namespace {

class XRefObject final : public Object {
public:
    SClass_ID SuperClassID() override { return SYSTEM_CLASS_ID; }
    Class_ID ClassID() override { return XREFOBJ_CLASS_ID; }
    const MCHAR* GetObjectName() override { return u"XRef Object"; }
    ObjectState Eval(const TimeValue t) override { return source ? source->Eval(t) : this; }
    Interval ObjectValidity(const TimeValue t) override { return source ? source->ObjectValidity(t) : FOREVER; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return source; }
    void SetReference(int, const RefTargetHandle target) override { source = dynamic_cast<Object*>(target); }

private:
    Object* source = nullptr;
};

HostStandin::BuiltInClass<XRefObject> xrefObjectClass(SYSTEM_CLASS_ID, XREFOBJ_CLASS_ID, u"XRefObject", false);

} // namespace

Interval& IgnoredValidity() {
    [[gnu::tls_model("initial-exec")]] thread_local Interval ignored;
    return ignored = FOREVER;
}

void ObjectState::SetTM(const Matrix3* value, const Interval valid) {
    tm = value ? std::optional(*value) : std::nullopt;
    tmValidity = valid;
}

Interval ObjectState::Validity(const TimeValue t) const {
    return obj ? tmValidity & obj->ObjectValidity(t) : tmValidity;
}

void BaseObject::GetWorldBoundBox(const TimeValue t, INode* node, ViewExp* view, Box3& box) {
    GetLocalBoundBox(t, node, view, box);
    box = box * node->GetObjectTM(t);
}

unsigned long BaseObject::GetObjectDisplayRequirement() const {
    return MaxSDK::Graphics::ObjectDisplayRequireLegacyDisplayMode;
}

Interval BaseObject::ParamBlockValidity(const TimeValue t) {
    Interval valid = FOREVER;
    for (int i = 0; i < NumParamBlocks(); ++i) {
        if (const IParamBlock2* block = GetParamBlock(i)) {
            block->GetValidity(t, valid);
        }
    }
    return valid;
}

int Object::CanConvertToType(const Class_ID type) {
    return type == ClassID() || (type == defObjectClassID && IsDeformable());
}

Object* Object::ConvertToType(TimeValue, const Class_ID type) {
    return Object::CanConvertToType(type) ? this : nullptr;
}

Mesh* GeomObject::GetRenderMesh(const TimeValue t, INode*, View&, BOOL& needDelete) {
    needDelete = FALSE;
    Object* converted = CanConvertToType(triObjectClassID) ? ConvertToType(t, triObjectClassID) : nullptr;
    auto* triangles = dynamic_cast<TriObject*>(converted);
    if (converted == this || !converted) {
        return triangles ? &triangles->mesh : nullptr;
    }
    Mesh* mesh = triangles ? new Mesh(std::move(triangles->mesh)) : nullptr;
    needDelete = mesh != nullptr;
    converted->DeleteThis();
    return mesh;
}

Object* CreateXRefObject(Object* source) {
    const HoldSuspend notUndone;
    auto* object = new XRefObject;
    object->ReplaceReference(0, source);
    return object;
}
