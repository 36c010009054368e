#pragma once

#include <host/graphicswindow.h>
#include <host/node.h>

#include "standins/host/src/scene/nodename.h"

#include <array>
#include <deque>
#include <memory>
#include <new>
#include <vector>

namespace HostStandin {

/// A value that most nodes leave as it is made, so that it takes only the room of a pointer until it changes.
template <class T>
class SeldomSet {
public:
    SeldomSet() = default;
    explicit SeldomSet(const T& value) { set(value); }
    SeldomSet(const SeldomSet& other) : value(other.value ? std::make_unique<T>(*other.value) : nullptr) {}
    SeldomSet(SeldomSet&&) noexcept = default;
    /// What is held is never the unset value, so an unset one is copied without comparing it.
    SeldomSet& operator=(const SeldomSet& other) {
        if (!other.value) {
            value.reset();
        } else if (this != &other) {
            set(*other.value);
        }
        return *this;
    }
    SeldomSet& operator=(SeldomSet&&) noexcept = default;
    ~SeldomSet() = default;

    const T& get() const { return value ? *value : UNSET; }
    /// Whether it differs from the value it was made with.
    bool isSet() const { return value != nullptr; }
    void set(const T& changed) {
        if (changed == UNSET) {
            value.reset();
        } else if (value) {
            *value = changed;
        } else {
            value = std::make_unique<T>(changed);
        }
    }

    bool operator==(const SeldomSet& other) const { return get() == other.get(); }

private:
    static inline const T UNSET{};
    std::unique_ptr<T> value;
};

/// Where a node's object lies in the node's own space.
struct ObjectOffset {
    Point3 position;
    Quat rotation;
    Point3 scale{1.f, 1.f, 1.f};

    bool operator==(const ObjectOffset& other) const {
        return position == other.position && rotation == other.rotation && scale == other.scale;
    }
};

/// What the user sets on a node, but its name.
struct NodeSettings {
    enum Flag : DWORD {
        HIDDEN = 1 << 0,
        FROZEN = 1 << 1,
        GROUP_HEAD = 1 << 2,
        GROUP_MEMBER = 1 << 3,
        TARGET = 1 << 4,
        RENDERABLE = 1 << 5,
        PRIMARY_VISIBILITY = 1 << 6,
        SECONDARY_VISIBILITY = 1 << 7,
        CAST_SHADOWS = 1 << 8,
        RECEIVE_SHADOWS = 1 << 9,
        GLOBAL_ILLUMINATION = 1 << 10,
        MOTION_BLUR = 1 << 11,
    };

    /// First, as a walk over the scene reads them with the node's links.
    DWORD flags = RENDERABLE | PRIMARY_VISIBILITY | SECONDARY_VISIBILITY | CAST_SHADOWS | RECEIVE_SHADOWS |
                  GLOBAL_ILLUMINATION | MOTION_BLUR;
    DWORD wireColor = RGB(154, 185, 229);
    ULONG gBufferId = 0;
    int bakeMapChannel = 1;
    int bakeDilations = 2;
    SeldomSet<MSTR> userText;
    SeldomSet<ObjectOffset> objectOffset;
};

/// What the user sets on a node.
struct NodeProperties : NodeSettings {
    NodeName name;
};

struct XRefScene {
    MSTR fileName;
    INode* tree = nullptr;
};

/// The inside of a node, for the files of the scene.
struct NodeState {
    enum Slot { TRANSFORM, OBJECT, MATERIAL, VISIBILITY, SLOT_COUNT };

    static NodeState& of(const INode& node) { return *node.state(); }

    bool has(const NodeProperties::Flag flag) const { return (properties.flags & flag) != 0; }

    ULONG handle = 0;
    // Beside the handle, in room that it would otherwise leave empty.
    bool isRoot = false;
    bool inScene = false;
    bool selected = false;
    bool dependent = false;
    std::array<ReferenceTarget*, SLOT_COUNT> slots = {};
    /// What a walk over the scene reads of every node lies together, after the links that it also reads: the slots,
    /// the parent, the children and the flags, which begin the properties.
    INode* parent = nullptr;
    /// Null for the many nodes that never had a child.
    std::unique_ptr<std::deque<INode*>> children;
    NodeProperties properties;
    Material viewportLook;

    /// Rises along the parent's children, which lets a child be found quickly and put back in its place.
    ULONGLONG linkOrder = 0;

    /// What few nodes have: only a scene's root has XRef scenes, and the bake properties are made when they are first
    /// asked for.
    struct Rare {
        std::vector<XRefScene> xrefScenes;
        std::unique_ptr<BaseInterface> bakeProperties;
    };
    /// Null while the node has none of them.
    std::unique_ptr<Rare> rare;
    bool targetNodePair = false;
    bool announcingMove = false;

    const std::vector<XRefScene>& xrefScenes() const { return rare ? rare->xrefScenes : NO_XREF_SCENES; }
    Rare& rarePart() {
        if (!rare) {
            rare = std::make_unique<Rare>();
        }
        return *rare;
    }
    std::vector<XRefScene>& changeXRefScenes() { return rarePart().xrefScenes; }

private:
    static inline const std::vector<XRefScene> NO_XREF_SCENES;
};

/// Where a node hangs. Without a parent it hangs nowhere.
struct NodePlace {
    AnimHandle parent = Animatable::kInvalidAnimHandle;
    ULONGLONG linkOrder = 0;
};

/// After the parent's present children.
NodePlace lastPlaceUnder(const INode& parent);
/// Takes the node from its parent's children, to hang nowhere. Nobody is told, and nothing is recorded for undo.
void unhang(INode& node);
/// Moves the node and answers where it was. Nobody is told, and nothing is recorded for undo.
NodePlace relink(INode& node, const NodePlace& place);
/// The same, but under the root if the place is gone, and the new parent's dependents are told.
NodePlace hangInScene(INode& node, const NodePlace& place);

/// Hands the node and each below it, parents first, without XRef scenes, to `enter` while its lines are at hand, until
/// `enter` answers true, and answers whether it did. The nodes of a large scene lie all over memory, so before each
/// node's turn `ahead` is handed the siblings that follow it (the next and how many there are, itself included), to ask
/// for what will be read of them. The children of each parent are read where they are, rather than copied aside.
/// `enter` must leave the hierarchy as it is.
template <class Ahead, class Enter>
bool findInSubtree(INode& top, const Ahead& ahead, const Enter& enter) {
    using Children = std::deque<INode*>::const_iterator;
    struct Open {
        Children next;
        Children end;
    };
    std::vector<Open> open;
    const auto take = [&](INode& node) {
        if (enter(node)) {
            return true;
        }
        if (const auto& children = NodeState::of(node).children; children && !children->empty()) {
            open.push_back({children->cbegin(), children->cend()});
        }
        return false;
    };
    if (take(top)) {
        return true;
    }
    while (!open.empty()) {
        Open& siblings = open.back();
        if (siblings.next == siblings.end) {
            open.pop_back();
            continue;
        }
        ahead(siblings.next, siblings.end - siblings.next);
        if (take(**siblings.next++)) {
            return true;
        }
    }
    return false;
}

/// Appends the node and all below it, parents first, without XRef scenes, to `nodes`, handing each to `visit` as it
/// comes, while its lines are at hand. `visit` must leave the hierarchy as it is.
template <class Visit>
void gatherSubtree(INode& top, std::vector<INode*>& nodes, const Visit& visit) {
    // Each node is asked for a few steps before its children are read: first the node, which says where its state is,
    // then the state.
    constexpr std::ptrdiff_t AHEAD = 4;
    const auto ahead = [](const auto next, const std::ptrdiff_t left) {
        if (left > 2 * AHEAD) {
            __builtin_prefetch(next[2 * AHEAD]);
            __builtin_prefetch(&NodeState::of(*next[AHEAD]).children);
        }
    };
    findInSubtree(top, ahead, [&](INode& node) {
        nodes.push_back(&node);
        visit(node);
        return false;
    });
}

/// The node and all below it, parents first, without XRef scenes.
std::vector<INode*> subtreeOf(INode& top);
std::vector<INode*> subtreeWithXRefScenes(INode& root);

bool isAtOrBelow(const INode* node, const INode& top);

/// Tells the dependents of the node, and of all that move with it.
void announceMove(INode& node);

} // namespace HostStandin

inline HostStandin::NodeState* INode::state() const {
    return std::launder(reinterpret_cast<HostStandin::NodeState*>(const_cast<std::byte*>(stateStorage)));
}
