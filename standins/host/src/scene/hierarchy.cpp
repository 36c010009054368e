#include "standins/host/src/scene/scene.h"
#include "standins/host/src/scene/transformcontrol.h"
#include "standins/host/src/scene/undo.h"

#include <host/animation.h>
#include <host/interface.h>

using namespace HostStandin;

namespace {

ULONGLONG linkOrderOf(const INode* node) {
    return NodeState::of(*node).linkOrder;
}

void exchangePlace(INode& node, NodePlace& place) {
    if (NodeState::of(node).inScene) {
        place = hangInScene(node, place);
        announceMove(node);
    }
}

/// Takes the node from its parent's children; the node still names the parent.
[[gnu::always_inline]] inline void leaveParent(INode& node) {
    NodeState& state = NodeState::of(node);
    if (state.parent) {
        std::deque<INode*>& siblings = *NodeState::of(*state.parent).children;
        // Nodes mostly leave in the reverse of the order in which they came, as a scene is torn down.
        if (siblings.back() == &node) {
            siblings.pop_back();
        } else {
            siblings.erase(std::ranges::lower_bound(siblings, state.linkOrder, {}, linkOrderOf));
        }
    }
}

} // namespace

NodePlace HostStandin::lastPlaceUnder(const INode& parent) {
    static ULONGLONG linkCount = 0;
    return {Animatable::GetHandleByAnim(&parent), ++linkCount};
}

void HostStandin::unhang(INode& node) {
    leaveParent(node);
    NodeState::of(node).parent = nullptr;
    NodeState::of(node).linkOrder = 0;
}

NodePlace HostStandin::relink(INode& node, const NodePlace& place) {
    NodeState& state = NodeState::of(node);
    const NodePlace former{Animatable::GetHandleByAnim(state.parent), state.linkOrder};
    leaveParent(node);

    // A node that leaves its parent, as every node does when the scene goes, has no parent to look up.
    state.parent = place.parent == Animatable::kInvalidAnimHandle
                       ? nullptr
                       : static_cast<INode*>(Animatable::GetAnimByHandle(place.parent));
    state.linkOrder = place.linkOrder;
    if (state.parent) {
        std::unique_ptr<std::deque<INode*>>& siblings = NodeState::of(*state.parent).children;
        if (!siblings) {
            siblings = std::make_unique<std::deque<INode*>>();
        }
        // A new link comes after all others; one that is undone goes back to its place.
        if (siblings->empty() || linkOrderOf(siblings->back()) < state.linkOrder) {
            siblings->push_back(&node);
        } else {
            siblings->insert(std::ranges::lower_bound(*siblings, state.linkOrder, {}, linkOrderOf), &node);
        }
    }
    return former;
}

NodePlace HostStandin::hangInScene(INode& node, const NodePlace& place) {
    // Changes made outside of any undo step may have spoilt a place that an undo record remembers.
    const auto* parent = static_cast<INode*>(Animatable::GetAnimByHandle(place.parent));
    const bool usable = parent && NodeState::of(*parent).inScene && !isAtOrBelow(parent, node);
    const NodePlace former = relink(node, usable ? place : lastPlaceUnder(*Scene::instance().root()));
    // Most parents, the scene's root above all, have nobody to tell.
    if (INode* hungUnder = node.GetParentNode(); hungUnder->HasDependents()) {
        hungUnder->NotifyDependents(FOREVER, PART_ALL, REFMSG_NODE_LINK);
    }
    return former;
}

std::vector<INode*> HostStandin::subtreeOf(INode& top) {
    std::vector<INode*> nodes;
    gatherSubtree(top, nodes, [](INode&) {});
    return nodes;
}

std::vector<INode*> HostStandin::subtreeWithXRefScenes(INode& root) {
    std::vector<INode*> nodes = subtreeOf(root);
    for (const XRefScene& xref : NodeState::of(root).xrefScenes()) {
        std::ranges::copy(subtreeOf(*xref.tree), std::back_inserter(nodes));
    }
    return nodes;
}

bool HostStandin::isAtOrBelow(const INode* node, const INode& top) {
    while (node && node != &top) {
        node = node->GetParentNode();
    }
    return node != nullptr;
}

int INode::IsRootNode() const {
    return state()->isRoot;
}

INode* INode::GetParentNode() const {
    return state()->parent;
}

int INode::NumberOfChildren() const {
    return state()->children ? static_cast<int>(state()->children->size()) : 0;
}

INode* INode::GetChildNode(const int i) const {
    return i >= 0 && i < NumberOfChildren() ? (*state()->children)[i] : nullptr;
}

bool INode::AttachChild(INode* child, const int keepTM) {
    if (!child || child->IsRootNode() || !child->state()->inScene || !state()->inScene || isAtOrBelow(this, *child)) {
        return false;
    }
    if (child->GetParentNode() == this) {
        return true;
    }
    const TimeValue now = GetCOREInterface()->GetTime();
    const Matrix3 worldTM = child->GetNodeTM(now);
    const Matrix3 formerParentTM = child->GetParentTM(now);
    changeUndoably(*child, lastPlaceUnder(*this), exchangePlace);

    if (keepTM && formerParentTM != GetNodeTM(now)) {
        if (auto* keyed = dynamic_cast<TransformControl*>(child->GetTMController())) {
            keyed->transformAllKeys(relativeTo(formerParentTM, GetNodeTM(now)));
        } else {
            const AnimateSuspend noKeys;
            child->SetNodeTM(now, worldTM);
        }
    }
    return true;
}

void INode::Detach(TimeValue, const int keepTM) {
    INode* top = this;
    while (top->GetParentNode()) {
        top = top->GetParentNode();
    }
    top->AttachChild(this, keepTM);
}

int INode::GetXRefFileCount() const {
    return static_cast<int>(state()->xrefScenes().size());
}

INode* INode::GetXRefTree(const int i) const {
    return state()->xrefScenes().at(i).tree;
}

const MCHAR* INode::GetXRefFileName(const int i) const {
    return state()->xrefScenes().at(i).fileName;
}

INode* INode::AddNewXRefFile(const MCHAR* fileName) {
    if (this != Scene::instance().root()) {
        return nullptr;
    }
    return state()->changeXRefScenes().emplace_back(fileName, Scene::instance().makeRoot()).tree;
}
