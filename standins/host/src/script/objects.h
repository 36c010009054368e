#pragma once

// Nodes, materials and the host's other objects as values, and the classes that make them.

#include "standins/host/src/script/value.h"

#include <host/references.h>

#include <memory>
#include <type_traits>

class Bitmap;
class ClassDesc;
class INode;

namespace HostStandin::Script {

/// Any reference target. It lives at least as long as the value, unless it is deleted on purpose.
class ObjectEntity : public Entity {
public:
    explicit ObjectEntity(ReferenceTarget& object);

    /// Throws Error once it has been deleted.
    virtual ReferenceTarget& object() const;
    /// The same as a node, null for other objects.
    virtual INode* node() const;

    ObjectEntity* asObject() override { return this; }

    std::string typeName() const override { return className; }
    const void* identity() const override { return lock.get(); }
    std::optional<Value> get(const std::string& name, const Context& context) override;
    bool set(const std::string& name, const Value& value, const Context& context) override;

    /// The items of a material are its sub-materials.
    std::optional<int> count() const override;
    Value item(int index, const Context&) override;
    void setItem(int index, const Value& value, const Context&) override;

protected:
    /// For objects that something else keeps alive.
    ObjectEntity() = default;

private:
    TargetLock lock;
    std::string className;
};

class ClassEntity : public Entity {
public:
    explicit ClassEntity(ClassDesc& descriptor) : descriptor(descriptor) {}

    std::string typeName() const override { return "class"; }
    std::string text() const override;
    const void* identity() const override { return &descriptor; }
    /// Its published interfaces.
    std::optional<Value> get(const std::string& name, const Context&) override;
    bool isCallable() const override { return true; }
    /// A new instance with the given properties; for an object, a new node.
    Value call(const Arguments& arguments, const Context& context) override;

    ClassDesc& descriptor;
};

/// Undefined for null.
Value valueOf(ReferenceTarget* object);
/// Scripts can ask a bitmap only for its size.
Value bitmapValue(const Bitmap& bitmap);
/// A whole frame is an integer.
Value framesOf(TimeValue time);

/// Throws Error, naming `wanted`, for anything but an object of that class.
template <class T>
T& toObject(const Value& value, const char* const wanted) {
    const auto* held = value.as<std::shared_ptr<Entity>>();
    const ObjectEntity* entity = held && *held ? (*held)->asObject() : nullptr;
    T* object = nullptr;
    if constexpr (std::is_same_v<T, INode>) {
        object = entity ? entity->node() : nullptr;
    } else {
        object = entity ? dynamic_cast<T*>(&entity->object()) : nullptr;
    }
    if (!object) {
        value.refuse(wanted);
    }
    return *object;
}

/// The same, with null for undefined.
template <class T>
T* toOptional(const Value& value, const char* const wanted) {
    return value.as<Undefined>() ? nullptr : &toObject<T>(value, wanted);
}

} // namespace HostStandin::Script
