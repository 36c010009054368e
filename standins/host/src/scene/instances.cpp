// Nodes that share objects: cloning them, finding them, separating them and modifying them together.

#include "standins/host/src/references/graph.h"
#include "standins/host/src/scene/scene.h"
#include "standins/host/src/scene/transformcontrol.h"

#include <host/hold.h>
#include <host/interface.h>
#include <host/modifier.h>
#include <host/notify.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace HostStandin;

namespace {

/// The scene's nodes that reference the object; with `throughStacks`, also those that have modifiers on it.
void collectUsers(Object& object, const bool throughStacks, std::vector<INode*>& users) {
    for (ReferenceMaker* dependent : object.Dependents()) {
        if (auto* node = dynamic_cast<INode*>(dependent); node && NodeState::of(*node).inScene) {
            users.push_back(node);
        } else if (auto* stack = dynamic_cast<IDerivedObject*>(dependent); stack && throughStacks) {
            collectUsers(*stack, true, users);
        }
    }
}

/// A list that keeps its first few items in place, and all of them on the heap once it outgrows that room. A clone is
/// mostly of a node or two, for which a list on the heap, or a memory resource that keeps one off it, costs more than
/// the list's own work.
template <class T, std::size_t FEW>
class FewFirst {
public:
    FewFirst() = default;
    FewFirst(const FewFirst&) = delete;
    FewFirst& operator=(const FewFirst&) = delete;
    ~FewFirst() { std::destroy_n(inPlace(), placed); }

    void push_back(T item) {
        if (placed < FEW && many.empty()) {
            ::new (static_cast<void*>(inPlace() + placed)) T(std::move(item));
            ++placed;
            return;
        }
        if (placed > 0) {
            many.reserve(2 * FEW);
            std::move(inPlace(), inPlace() + placed, std::back_inserter(many));
            std::destroy_n(inPlace(), std::exchange(placed, 0));
        }
        many.push_back(std::move(item));
    }

    std::size_t size() const { return placed > 0 ? placed : many.size(); }
    bool empty() const { return size() == 0; }
    T* begin() { return placed > 0 ? inPlace() : many.data(); }
    T* end() { return begin() + size(); }
    const T* begin() const { return const_cast<FewFirst*>(this)->begin(); }
    const T* end() const { return begin() + size(); }
    T& operator[](const std::size_t i) { return begin()[i]; }

private:
    T* inPlace() { return std::launder(reinterpret_cast<T*>(room)); }

    alignas(T) std::byte room[FEW * sizeof(T)];
    std::size_t placed = 0;
    std::vector<T> many;
};

constexpr std::size_t FEW_NODES = 4;
using NodeList = FewFirst<INode*, FEW_NODES>;

/// Nodes in the order in which they come, each once, into `list`. Most clones are of a node or two, which a set
/// would only slow.
class TakenNodes {
public:
    explicit TakenNodes(NodeList& list) : list(list) {}

    bool take(INode* node) {
        constexpr std::size_t FEW = 16;
        if (!set && list.size() < FEW) {
            if (std::ranges::count(list, node) > 0) {
                return false;
            }
        } else {
            if (!set) {
                set.emplace(list.begin(), list.end());
            }
            if (!set->insert(node).second) {
                return false;
            }
        }
        list.push_back(node);
        return true;
    }

private:
    NodeList& list;
    /// Made only for a long list, since even an empty set costs a clearing when it goes.
    std::optional<std::unordered_set<INode*>> set;
};

/// The nodes with all that is cloned along with them, each once.
void collectWithFollowers(const INodeTab& nodes, const bool withChildren, NodeList& result) {
    TakenNodes taken(result);
    const auto take = [&](INode* node) {
        if (node && !node->IsRootNode() && NodeState::of(*node).inScene) {
            taken.take(node);
        }
    };
    std::ranges::for_each(nodes, take);
    for (std::size_t next = 0; next < result.size(); ++next) {
        const INode* node = result[next];
        for (int i = 0; i < node->NumberOfChildren(); ++i) {
            if (INode* child = node->GetChildNode(i); withChildren || (node->IsGroupHead() && child->IsGroupMember())) {
                take(child);
            }
        }
        if (INode* target = node->GetTarget(); target && target->IsTarget()) {
            take(target);
        }
    }
}

Object* objectForClone(Object* object, const CloneType type, RemapDir& remap) {
    if (type == NODE_COPY) {
        // What cannot be copied is shared rather than lost.
        auto* copy = static_cast<Object*>(remap.CloneRef(object));
        return copy ? copy : object;
    }
    return type == NODE_REFERENCE ? CreateDerivedObject(object) : object;
}

void fillClone(INode& clone, INode& source, const CloneType type, RemapDir& remap) {
    NodeProperties& properties = NodeState::of(clone).properties;
    const NodeProperties& original = NodeState::of(source).properties;
    static_cast<NodeSettings&>(properties) = original;
    // The clone's name is made where the clone keeps it, in place of the empty name of a new node, which holds nothing
    // to let go of. Moving it there would read it back while the writes that made it are still on their way.
    ::new (static_cast<void*>(&properties.name)) NodeName(Scene::instance().uniqueName(original.name.view()));
    for (const AppDataChunk& chunk : source.AppDataChunks()) {
        clone.AddAppDataChunk(chunk);
    }
    // The clone's slots start empty, so an empty slot of the source has nothing to clone or link.
    for (const int slot : {NodeState::TRANSFORM, NodeState::VISIBILITY}) {
        if (ReferenceTarget* original = source.GetReference(slot)) {
            clone.ReplaceReference(slot, remap.CloneRef(original));
        }
    }
    clone.ReplaceReference(NodeState::OBJECT, objectForClone(source.GetObjectRef(), type, remap));
    if (ReferenceTarget* material = source.GetReference(NodeState::MATERIAL)) {
        clone.ReplaceReference(NodeState::MATERIAL, material);
    }
}

/// Keeps a clone from being deleted automatically until the scene and its listeners have it, as a TargetLock would. A
/// listener may delete the clone, which its handle then no longer finds; but nothing can be part of the way through
/// deleting it once the calls that hear of it have returned, so what the handle finds is a whole node.
class UntilInScene {
public:
    explicit UntilInScene(INode& clone) : handle(Animatable::GetHandleByAnim(&clone)) {
        ReferenceGraph::dependentsOf(clone).changeLocks(1);
    }
    UntilInScene(UntilInScene&& other) noexcept : handle(std::exchange(other.handle, Animatable::kInvalidAnimHandle)) {}
    UntilInScene(const UntilInScene&) = delete;
    UntilInScene& operator=(const UntilInScene&) = delete;
    ~UntilInScene() {
        if (INode* clone = node()) {
            ReferenceGraph::dependentsOf(*clone).changeLocks(-1);
            clone->MaybeAutoDelete();
        }
    }

    /// Null once the clone has been deleted, and for what is left of a keeper that has been moved, which has none.
    INode* node() const {
        return handle == Animatable::kInvalidAnimHandle ? nullptr
                                                        : static_cast<INode*>(Animatable::GetAnimByHandle(handle));
    }

private:
    AnimHandle handle;
};

/// Each clone is kept beside its source, so that the steps of cloning need not look it up again.
struct ClonedNode {
    INode* source;
    INode* clone;
    UntilInScene untilInScene;
};

void moveAtAllTimes(INode& node, const Point3& worldOffset, const TimeValue now) {
    if (auto* keyed = dynamic_cast<TransformControl*>(node.GetTMController())) {
        keyed->transformAllKeys(TransMatrix(Inverse(node.GetParentTM(now)).VectorTransform(worldOffset)));
    } else {
        node.SetNodeTM(now, node.GetNodeTM(now) * TransMatrix(worldOffset));
    }
}

} // namespace

bool Interface::CloneNodes(const INodeTab& nodes, const Point3& offset, const bool expandHierarchies,
                           const CloneType type, INodeTab* resultSource, INodeTab* resultTarget) {
    // A script clones one node at a time, very many times: the lists of a few nodes are kept on the stack.
    NodeList sources;
    collectWithFollowers(nodes, expandHierarchies, sources);
    RemapDir remap;
    FewFirst<ClonedNode, FEW_NODES> clones;
    for (INode* source : sources) {
        auto* clone = new INode;
        clones.push_back({source, clone, UntilInScene(*clone)});
        remap.AddEntry(source, clone);
    }
    {
        const SuspendAll neitherUndoneNorKeyed;
        for (const ClonedNode& each : clones) {
            fillClone(*each.clone, *each.source, type, remap);
        }
    }

    for (const ClonedNode& each : clones) {
        Scene::instance().add(*each.clone, *each.source->GetParentNode());
    }
    for (const ClonedNode& each : clones) {
        if (auto* parent = static_cast<INode*>(remap.FindMapping(each.source->GetParentNode()))) {
            parent->AttachChild(each.clone, FALSE);
        } else if (offset != Point3()) {
            moveAtAllTimes(*each.clone, offset, GetTime());
        }
    }

    for (const ClonedNode& each : clones) {
        // Whoever is told of one clone may have deleted another.
        INode* clone = each.untilInScene.node();
        if (resultSource) {
            resultSource->Append(1, &each.source);
        }
        if (resultTarget) {
            resultTarget->Append(1, &clone);
        }
        BroadcastNotification(NOTIFY_SCENE_ADDED_NODE, clone);
    }
    return !sources.empty();
}

bool Interface::AddModifier(INode& node, Modifier& modifier) {
    Object* evaluated = node.EvalWorldState(GetTime()).obj;
    const Class_ID input = modifier.InputType();
    if (!evaluated || (input != defObjectClassID && !evaluated->CanConvertToType(input)) ||
        modifier.TestForLoop(FOREVER, node.GetObjectRef()) != REF_SUCCEED) {
        return false;
    }
    auto* stack = dynamic_cast<IDerivedObject*>(node.GetObjectRef());
    if (!stack) {
        std::vector<INode*> instances;
        collectUsers(*node.GetObjectRef(), false, instances);
        stack = CreateDerivedObject(node.GetObjectRef());
        for (INode* instance : instances) {
            instance->SetObjectRef(stack);
        }
    }
    stack->AddModifier(&modifier);
    return true;
}

IInstanceMgr* IInstanceMgr::GetInstanceMgr() {
    static IInstanceMgr manager;
    return &manager;
}

int IInstanceMgr::GetInstances(INode& source, INodeTab& instances) {
    std::vector<INode*> users;
    if (Object* base = source.GetObjectRef() ? source.GetObjectRef()->FindBaseObject() : nullptr) {
        collectUsers(*base, true, users);
    }
    instances.Append(static_cast<int>(users.size()), users.data());
    return static_cast<int>(users.size());
}

bool IInstanceMgr::MakeObjectsUnique(const INodeTab& nodes, const MakeUniqueOpts method) {
    bool allCopied = true;
    RemapDir remap;
    for (INode* node : nodes) {
        if (method == kIndividual) {
            remap = RemapDir();
        }
        Object* copy = nullptr;
        {
            const SuspendAll neitherUndoneNorKeyed;
            copy = static_cast<Object*>(remap.CloneRef(node->GetObjectRef()));
        }
        node->SetObjectRef(copy);
        allCopied = allCopied && copy;
    }
    return allCopied;
}
