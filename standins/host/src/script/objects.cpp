#include "standins/host/src/script/objects.h"

#include "standins/host/src/script/error.h"
#include "standins/host/src/script/lexer.h"
#include "standins/host/src/script/nodes.h"
#include "standins/host/src/script/parameters.h"
#include "standins/host/src/script/published.h"

#include <host/animation.h>
#include <host/bitmap.h>
#include <host/classdesc.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/publishing.h>
#include <host/stdmaterials.h>

namespace HostStandin::Script {
namespace {

constexpr int MAX_SUB_MATERIALS = 1000;

/// Plug-ins that the host drives itself, and that are not even reference targets.
constexpr SClass_ID NOT_FOR_SCRIPTS[] = {BMM_IO_CLASS_ID, COLPICK_CLASS_ID, GUP_CLASS_ID, UTILITY_CLASS_ID};

/// The switch with which a camera or light makes itself a target, in front of where it stands at that moment.
constexpr const char* TARGETED = "targeted";

/// The object is complete before it enters the scene, but gets its target only once the node has its place and name.
Value createNode(Object& object, const Arguments& arguments, const Context& context) {
    Value base = valueOf(&object);
    for (const auto& [key, value] : arguments.keyed) {
        if (!isNodeProperty(folded(key))) {
            base.setProperty(key, value, context);
        }
    }
    const Value targeted = getParameter(object, TARGETED, context).value_or(Value());
    const bool wantsTarget = targeted.as<bool>() && targeted.toBool();
    if (wantsTarget) {
        base.setProperty(TARGETED, false, context);
    }

    Value node = valueOf(GetCOREInterface()->CreateObjectNode(&object));
    for (const auto& [key, value] : arguments.keyed) {
        if (isNodeProperty(folded(key))) {
            node.setProperty(key, value, context);
        }
    }
    if (wantsTarget) {
        base.setProperty(TARGETED, true, context);
    }
    return node;
}

} // namespace

ObjectEntity::ObjectEntity(ReferenceTarget& object) : lock(&object), className(object.ClassName().ToUTF8()) {}

ReferenceTarget& ObjectEntity::object() const {
    if (!lock.get()) {
        throw Error{"the " + typeName() + " has been deleted"};
    }
    return *lock.get();
}

INode* ObjectEntity::node() const {
    return dynamic_cast<INode*>(&object());
}

std::optional<Value> ObjectEntity::get(const std::string& name, const Context& context) {
    if (auto* named = dynamic_cast<MtlBase*>(&object()); named && name == "name") {
        return named->GetName().ToUTF8();
    }
    if (name == "numsubs" && count()) {
        return *count();
    }
    const std::optional<Value> parameter = getParameter(object(), name, context);
    return parameter ? parameter : publishedMember(object(), name);
}

bool ObjectEntity::set(const std::string& name, const Value& value, const Context& context) {
    if (auto* named = dynamic_cast<MtlBase*>(&object()); named && name == "name") {
        named->SetName(MSTR::FromUTF8(value.toString()));
        return true;
    }
    if (auto* multi = dynamic_cast<MultiMtl*>(&object()); multi && name == "numsubs") {
        multi->SetNumSubMtls(std::clamp(value.toInt(), 1, MAX_SUB_MATERIALS));
        return true;
    }
    return setParameter(object(), name, value, context);
}

std::optional<int> ObjectEntity::count() const {
    auto* material = dynamic_cast<Mtl*>(lock.get());
    return material && material->IsMultiMtl() ? std::optional(material->NumSubMtls()) : std::nullopt;
}

Value ObjectEntity::item(const int index, const Context&) {
    return valueOf(static_cast<Mtl&>(object()).GetSubMtl(index));
}

void ObjectEntity::setItem(const int index, const Value& value, const Context&) {
    auto& material = static_cast<Mtl&>(object());
    Mtl* subMaterial = toOptional<Mtl>(value, "a material");
    if (index < MAX_SUB_MATERIALS) {
        material.SetSubMtl(index, subMaterial);
    }
    if (index >= material.NumSubMtls() || material.GetSubMtl(index) != subMaterial) {
        throw Error{value.text() + " is not accepted here"};
    }
}

std::string ClassEntity::text() const {
    return MSTR(descriptor.ClassName()).ToUTF8();
}

std::optional<Value> ClassEntity::get(const std::string& name, const Context&) {
    FPInterface* published = descriptor.GetInterface(MSTR::FromUTF8(name));
    return published && !(published->GetDesc()->flags & FP_MIXIN) ? std::optional(interfaceValue(*published))
                                                                  : std::nullopt;
}

Value ClassEntity::call(const Arguments& arguments, const Context& context) {
    arguments.expect(0, text(), true);
    const bool isAllowed = descriptor.IsPublic() && !std::ranges::count(NOT_FOR_SCRIPTS, descriptor.SuperClassID());
    auto* made = isAllowed ? static_cast<ReferenceTarget*>(descriptor.Create()) : nullptr;
    if (!made) {
        throw Error{"scripts cannot create a " + text()};
    }
    // What an object starts out with is not a key.
    const AnimateSuspend suspend;
    if (auto* object = dynamic_cast<Object*>(made)) {
        return createNode(*object, arguments, context);
    }
    Value result = valueOf(made);
    for (const auto& [key, value] : arguments.keyed) {
        result.setProperty(key, value, context);
    }
    return result;
}

Value valueOf(ReferenceTarget* object) {
    if (auto* node = dynamic_cast<INode*>(object)) {
        return nodeValue(*node);
    }
    return object ? makeEntity<ObjectEntity>(*object) : Value();
}

Value bitmapValue(const Bitmap& bitmap) {
    return makeEntity<Record>("bitmap", Record::Fields{{"width", bitmap.Width()}, {"height", bitmap.Height()}});
}

Value framesOf(const TimeValue time) {
    return time % GetTicksPerFrame() == 0 ? Value(time / GetTicksPerFrame()) : Value(double(time) / GetTicksPerFrame());
}

} // namespace HostStandin::Script
