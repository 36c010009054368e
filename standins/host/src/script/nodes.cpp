#include "standins/host/src/script/nodes.h"

#include "standins/host/src/scene/transformcontrol.h"
#include "standins/host/src/script/error.h"
#include "standins/host/src/script/objects.h"

#include <host/control.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>

#include <atomic>
#include <cmath>
#include <memory>

namespace HostStandin::Script {
namespace {

/// A node's transform in world space, in parts that can be changed one at a time.
struct Placement {
    Point3 position;
    Quat rotation;
    Point3 scale;

    Placement(const INode& node, const TimeValue t) { DecomposeMatrix(node.GetNodeTM(t), position, rotation, scale); }

    void applyTo(INode& node, const TimeValue t) const { node.SetNodeTM(t, ComposeMatrix(position, rotation, scale)); }
};

/// A transform that has once held anything else cannot be taken apart again.
Point3 checkedFinite(const Point3& point, const Value& given) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        given.refuse("finite numbers");
    }
    return point;
}

void setPosition(INode& node, const Value& value, const TimeValue t) {
    moveNodeTo(node, t, checkedFinite(value.toPoint(), value));
}

Value getRotation(INode& node, const TimeValue t) {
    // Adding zero turns a negative zero into a plain one.
    return EulerAngles{QuatToEuler(Placement(node, t).rotation) * RadToDeg(1.f) + Point3()};
}

void setRotation(INode& node, const Value& value, const TimeValue t) {
    if (!value.as<EulerAngles>()) {
        value.refuse("eulerAngles");
    }
    Placement placement(node, t);
    placement.rotation = EulerToQuat(checkedFinite(value.as<EulerAngles>()->degrees, value) * DegToRad(1.f));
    placement.applyTo(node, t);
}

void setScale(INode& node, const Value& value, const TimeValue t) {
    Placement placement(node, t);
    placement.scale = checkedFinite(value.toPoint(), value);
    placement.applyTo(node, t);
}

void setParent(INode& node, const Value& value, const TimeValue t) {
    INode* parent = toOptional<INode>(value, "a node");
    if (!parent) {
        node.Detach(t);
    } else if (!parent->AttachChild(&node)) {
        throw Error{"a node cannot be its own ancestor"};
    }
}

void setTarget(INode& node, const Value& value, TimeValue) {
    INode* target = toOptional<INode>(value, "a node");
    INode* former = node.GetTarget();
    if (target == former) {
        return;
    }
    Control* controller = target ? CreateLookatControl() : NewDefaultMatrix3Controller();
    const TargetLock deleteIfRefused(controller);
    controller->Copy(node.GetTMController());
    if ((target && controller->SetTarget(target) != REF_SUCCEED) || !node.SetTMController(controller)) {
        throw Error{"a node cannot look at what depends on it"};
    }
    if (former) {
        former->SetIsTarget(FALSE);
    }
    if (target) {
        target->SetIsTarget(TRUE);
    }
}

void setMaterial(INode& node, const Value& value, TimeValue) {
    Mtl* material = toOptional<Mtl>(value, "a material");
    node.SetMtl(material);
    if (node.GetMtl() != material) {
        throw Error{"the material depends on this node"};
    }
}

struct NodeProperty {
    std::string_view name;
    Value (*get)(INode&, TimeValue);
    void (*set)(INode&, const Value&, TimeValue);
};

const NodeProperty PROPERTIES[] = {
    {"name", [](INode& node, TimeValue) { return Value(MSTR(node.GetName()).ToUTF8()); },
     [](INode& node, const Value& value, TimeValue) { node.SetName(MSTR::FromUTF8(value.toString())); }},
    {"pos", [](INode& node, const TimeValue t) { return Value(node.GetNodeTM(t).GetTrans()); }, setPosition},
    {"rotation", getRotation, setRotation},
    {"scale", [](INode& node, const TimeValue t) { return Value(Placement(node, t).scale); }, setScale},
    {"parent", [](INode& node, TimeValue) { return valueOf(node.GetParentNode()); }, setParent},
    {"target", [](INode& node, TimeValue) { return valueOf(node.GetTarget()); }, setTarget},
    {"material", [](INode& node, TimeValue) { return valueOf(node.GetMtl()); }, setMaterial},
    {"wirecolor", [](INode& node, TimeValue) { return Value(AColor(Color(node.GetWireColor()))); },
     [](INode& node, const Value& value, TimeValue) { node.SetWireColor(Color(value.toColor()).toRGB()); }},
    {"ishidden", [](INode& node, TimeValue) { return Value(node.IsHidden() != 0); },
     [](INode& node, const Value& value, TimeValue) { node.Hide(value.toBool()); }},
};

const NodeProperty* findProperty(const std::string& name) {
    const auto found = std::ranges::find(PROPERTIES, name, &NodeProperty::name);
    return found == std::end(PROPERTIES) ? nullptr : found;
}

/// Hands a new block the memory of the last one of its kind that went. A script that makes a node after node keeps a
/// value for the newest only, so its node values take turns in two blocks. Safe on any thread, since a block is taken
/// or given back in one step.
template <class T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <class Other>
    explicit RecyclingAllocator(const RecyclingAllocator<Other>&) {}

    T* allocate(const std::size_t count) {
        void* block = count == 1 ? spare.exchange(nullptr, std::memory_order_acquire) : nullptr;
        return block ? static_cast<T*>(block) : std::allocator<T>().allocate(count);
    }

    void deallocate(T* block, const std::size_t count) {
        void* none = nullptr;
        if (count != 1 || !spare.compare_exchange_strong(none, block, std::memory_order_release)) {
            std::allocator<T>().deallocate(block, count);
        }
    }

    bool operator==(const RecyclingAllocator&) const = default;

private:
    static inline std::atomic<void*> spare = nullptr;
};

/// The scene decides how long a node lives, so this holds only its handle.
class NodeEntity : public ObjectEntity {
public:
    explicit NodeEntity(INode& node) : handle(Animatable::GetHandleByAnim(&node)) {}

    INode& object() const override {
        INode* node = find();
        if (!node) {
            throw Error{"the node has been deleted"};
        }
        return *node;
    }

    INode* node() const override { return &object(); }

    std::string typeName() const override { return "node"; }
    std::string text() const override { return find() ? "$" + MSTR(find()->GetName()).ToUTF8() : "<deleted node>"; }
    const void* identity() const override { return find(); }

    std::optional<Value> get(const std::string& name, const Context& context) override {
        const NodeProperty* property = findProperty(name);
        return property ? property->get(object(), context.time()) : baseObject().get(name, context);
    }

    bool set(const std::string& name, const Value& value, const Context& context) override {
        const NodeProperty* property = findProperty(name);
        if (property) {
            property->set(object(), value, context.time());
        }
        return property || baseObject().set(name, value, context);
    }

private:
    INode* find() const {
        auto* node = static_cast<INode*>(Animatable::GetAnimByHandle(handle));
        return node && !node->TestAFlag(A_IS_DELETED) && node->GetObjectRef() ? node : nullptr;
    }

    ObjectEntity baseObject() const { return ObjectEntity(*object().GetObjectRef()->FindBaseObject()); }

    const AnimHandle handle;
};

} // namespace

Value nodeValue(INode& node) {
    if (node.IsRootNode()) {
        return {};
    }
    return std::shared_ptr<Entity>(std::allocate_shared<NodeEntity>(RecyclingAllocator<NodeEntity>(), node));
}

bool isNodeProperty(const std::string& name) {
    return findProperty(name) != nullptr;
}

Tab<INode*> toNodes(const Value& value, const Context& context) {
    Tab<INode*> nodes;
    for (const Value& item : value.entity() && value.entity()->count() ? value.toItems(context) : std::vector{value}) {
        INode* node = &toObject<INode>(item, "a node");
        nodes.Append(1, &node);
    }
    return nodes;
}

} // namespace HostStandin::Script
