#include "standins/host/src/scene/scene.h"

#include "standins/host/src/core/hash.h"
#include "standins/host/src/core/lettercase.h"
#include "standins/host/src/references/graph.h"
#include "standins/host/src/scene/numberedname.h"
#include "standins/host/src/scene/undo.h"

#include <host/notify.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ranges>

namespace HostStandin {
namespace {

/// The last name that uniqueName made and its key: the node that takes the name mostly enters the scene next, and
/// then its name need not be hashed again.
struct MadeName {
    std::u16string name;
    std::uint64_t hash = 0;
};
/// Made before the scene, so that it outlasts it.
MadeName lastMade;

Scene theScene;
BuiltInClass<INode> nodeClass(BASENODE_CLASS_ID, {BASENODE_CLASS_ID, 0}, u"Node", false);

bool sameNames(const std::u16string_view a, const std::u16string_view b) {
    return std::ranges::equal(a, b, {}, lowerLetter<char16_t>, lowerLetter<char16_t>);
}

/// The same letters in the same case. Compared as bytes, which takes a few steps for a whole name where comparing
/// letter by letter takes several for each.
bool sameText(const std::u16string_view a, const std::u16string_view b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

std::u16string_view nameOf(const INode& node) {
    return NodeState::of(node).properties.name.view();
}

/// FNV-1a over the letters in lower case, one step for each letter rather than one for each of its bytes.
std::uint64_t hashOfLetters(const std::u16string_view letters) {
    constexpr std::uint64_t PRIME = 0x100000001B3;
    std::uint64_t hash = FNV_OFFSET_BASIS;
    for (const char16_t c : letters) {
        hash = (hash ^ std::uint64_t(lowerLetter(c))) * PRIME;
    }
    return hash;
}

constexpr std::size_t MOST_DIGITS = 18;

/// Numbered names of one stem whose keys lie side by side in the index.
constexpr int NAMES_SIDE_BY_SIDE = 4;

/// The key of a name of `digits` digits that make `number`, after a stem of the letters' hash.
std::uint64_t hashOfNumbered(const std::uint64_t stemHash, const std::size_t digits, const std::uint64_t number) {
    constexpr auto SIDE_BY_SIDE = std::uint64_t(NAMES_SIDE_BY_SIDE);
    std::uint64_t spread = stemHash ^ (std::uint64_t(digits) << 59);
    spread += number / SIDE_BY_SIDE * 0x9E3779B97F4A7C15;
    spread = (spread ^ (spread >> 30)) * 0xBF58476D1CE4E5B9;
    spread = (spread ^ (spread >> 27)) * 0x94D049BB133111EB;
    spread ^= spread >> 31;
    return (spread & ~(SIDE_BY_SIDE - 1)) | (number % SIDE_BY_SIDE);
}

/// The index's key of a name in lower case. Names that end in a number, as made names do, keep the low bits of
/// their number in the key, so that "Box001" to "Box004" lie side by side in the index and a run of new names reads
/// one stretch of memory instead of a place anywhere in it. Longer runs would make longer rows of taken places, which
/// every search for a free name has to pass over. The rest of the key comes from the letters, the count of
/// digits and the number's other bits, spread by a finalizer of good avalanche.
std::uint64_t hashOfName(const std::u16string_view name) {
    const std::size_t stem = stemLength(name);
    const std::size_t digits = name.size() - stem;
    if (digits == 0 || digits > MOST_DIGITS) {
        const std::uint64_t hash = hashOfLetters(name);
        // The index places by the low bits, which the last letters reach only through one multiplication.
        return hash ^ (hash >> 29);
    }
    std::uint64_t number = 0;
    for (const char16_t digit : name.substr(stem)) {
        number = 10 * number + std::uint64_t(digit - u'0');
    }
    return hashOfNumbered(hashOfLetters(name.substr(0, stem)), digits, number);
}

std::uint64_t keyOf(const std::u16string_view name) {
    return sameText(name, lastMade.name) ? lastMade.hash : hashOfName(name);
}

/// The oldest node whose key is `hash` and whose name `isWanted` accepts, from `oldest`, the index's node of the key.
template <class IsWanted>
INode* nodeNamed(INode* const oldest, const std::unordered_map<std::uint64_t, std::map<ULONG, INode*>>& sharedNames,
                 const std::uint64_t hash, const IsWanted& isWanted) {
    if (!oldest || isWanted(nameOf(*oldest))) {
        return oldest;
    }
    // Other names land here only when their hashes collide.
    const auto shared = sharedNames.find(hash);
    if (shared == sharedNames.end()) {
        return nullptr;
    }
    const auto found =
        std::ranges::find_if(shared->second, [&](const auto& entry) { return isWanted(nameOf(*entry.second)); });
    return found != shared->second.end() ? found->second : nullptr;
}

/// How many nodes ahead a teardown asks the memory for what deleting a node reads. A scene's nodes lie all over
/// memory, each with its links and its own controller, and every one of them would otherwise keep it waiting.
constexpr std::size_t TEARDOWN_AHEAD = 4;

/// Before node `i` is deleted, as the teardown goes from the last node to the first, in three stages of
/// TEARDOWN_AHEAD nodes each: the whole node furthest on; the links and targets of a node whose state has arrived by
/// then; and the links of its targets nearest on. `waiting` answers the node at a place only while it lives, since a
/// listener may have deleted it.
template <class Waiting>
void prefetchTeardown(const std::vector<INode*>& nodes, const std::size_t i, const Waiting& waiting) {
    if (i >= 3 * TEARDOWN_AHEAD) {
        ReferenceGraph::prefetchBytes(nodes[i - 3 * TEARDOWN_AHEAD], sizeof(INode));
    }
    if (const INode* soon = i >= 2 * TEARDOWN_AHEAD ? waiting(i - 2 * TEARDOWN_AHEAD) : nullptr) {
        ReferenceGraph::prefetchLinks(*soon);
        for (const ReferenceTarget* target : NodeState::of(*soon).slots) {
            ReferenceGraph::prefetchObject(target);
        }
    }
    if (const INode* next = i >= TEARDOWN_AHEAD ? waiting(i - TEARDOWN_AHEAD) : nullptr) {
        for (const ReferenceTarget* target : NodeState::of(*next).slots) {
            if (target) {
                ReferenceGraph::prefetchLinks(*target);
            }
        }
    }
}

} // namespace

Scene& Scene::instance() {
    return theScene;
}

INode* Scene::makeRoot() {
    auto* node = new INode;
    NodeState::of(*node).isRoot = true;
    NodeState::of(*node).properties.name = NodeName(u"Scene Root");
    enterIndex(*node);
    return node;
}

void Scene::enterIndex(INode& node) {
    nodesInScene += !NodeState::of(node).inScene;
    NodeState::of(node).inScene = true;
    node.SetAFlag(A_LOCK_TARGET);
    nodesByHandle.set(node.GetHandle(), &node);
    if (!node.IsRootNode()) {
        enterNameIndex(node, keyOf(nameOf(node)));
    }
}

void Scene::leaveIndex(INode& node) {
    departedNodes += NodeState::of(node).inScene;
    nodesInScene -= NodeState::of(node).inScene && nodesInScene > 0;
    NodeState::of(node).inScene = false;
    node.ClearAFlag(A_LOCK_TARGET);
    nodesByHandle.erase(node.GetHandle());
    // Not while the whole scene goes, which has let go of the index already.
    if (!node.IsRootNode() && oldestByName.hasTable()) {
        leaveNameIndex(node, hashOfName(nameOf(node)));
    }
}

void Scene::enterNameIndex(INode& node, const std::uint64_t hash) {
    INode*& oldest = oldestByName.entry(hash);
    if (!oldest || oldest == &node) {
        oldest = &node;
        return;
    }
    std::map<ULONG, INode*>& named = sharedNames[hash];
    named.emplace(oldest->GetHandle(), oldest);
    named.emplace(node.GetHandle(), &node);
    oldest = named.begin()->second;
}

void Scene::leaveNameIndex(INode& node, const std::uint64_t hash) {
    const auto shared = sharedNames.find(hash);
    if (shared == sharedNames.end()) {
        if (oldestByName.find(hash) == &node) {
            oldestByName.erase(hash);
        }
        return;
    }
    std::map<ULONG, INode*>& named = shared->second;
    named.erase(node.GetHandle());
    if (named.empty()) {
        oldestByName.erase(hash);
    } else {
        oldestByName.set(hash, named.begin()->second);
    }
    if (named.size() <= 1) {
        sharedNames.erase(shared);
    }
}

/// Deselects the node and passes its children on to its parent.
void Scene::release(INode& node) {
    while (node.NumberOfChildren() > 0) {
        node.GetParentNode()->AttachChild(node.GetChildNode(0));
    }
    if (setSelected(node, false)) {
        BroadcastNotification(NOTIFY_SELECTIONSET_CHANGED);
    }
}

void Scene::exchangePresence(INode& node, NodePlace& place) {
    const bool entering = place.parent != Animatable::kInvalidAnimHandle;
    if (entering == NodeState::of(node).inScene) {
        return;
    }
    if (entering) {
        node.ClearAFlag(A_IS_DELETED);
        enterIndex(node);
        place = hangInScene(node, place);
        return;
    }
    BroadcastNotification(NOTIFY_SCENE_PRE_DELETED_NODE, &node);
    node.DeleteAllRefsToMe();
    // When a step is undone, the node may have been selected or given children outside of it.
    release(node);
    leaveIndex(node);
    place = relink(node, {});
    node.SetAFlag(A_IS_DELETED);
    BroadcastNotification(NOTIFY_SCENE_POST_DELETED_NODE, &node);
}

void Scene::add(INode& node, INode& parent) {
    changeUndoably(node, lastPlaceUnder(parent), [this](INode& n, NodePlace& place) { exchangePresence(n, place); });
}

void Scene::remove(INode& node) {
    const TargetLock untilDone(&node);
    // This makes records of its own, which must be undone after the node is back.
    release(node);
    changeUndoably(node, NodePlace(), [this](INode& n, NodePlace& place) { exchangePresence(n, place); });
}

INode* Scene::findByHandle(const ULONG handle) const {
    INode* found = nodesByHandle.find(handle);
    return found && found->GetHandle() == handle ? found : nullptr;
}

INode* Scene::findByName(const MCHAR* name) const {
    const std::u16string_view wanted = name ? name : u"";
    const std::uint64_t hash = hashOfName(wanted);
    return nodeNamed(oldestByName.find(hash), sharedNames, hash,
                     [wanted](const std::u16string_view other) { return sameNames(other, wanted); });
}

Scene::StemNumbers& Scene::NameNumbers::of(const std::u16string_view stem) {
    if (last && sameText(last->first, stem)) {
        return last->second;
    }
    auto known = byStem.find(stem);
    if (known == byStem.end()) {
        known = byStem.emplace(std::u16string(stem), StemNumbers{0, hashOfLetters(stem)}).first;
    }
    last = &*known;
    return known->second;
}

NodeName Scene::uniqueName(const std::u16string_view name) {
    // Found without a copy of the stem, which is made only for a stem that has had no number yet.
    const std::u16string_view stem = name.substr(0, stemLength(name));
    StemNumbers& known = lastNameNumbers.of(stem);
    int& number = known.last;
    // The stem has no digits at its end, so each candidate's key follows from the stem's and the number's, and
    // only the name that is free is written out.
    const std::uint64_t stemHash = known.hash;
    for (;;) {
        const NumberText digits(++number);
        const std::uint64_t hash = hashOfNumbered(stemHash, digits.text().size(), std::uint64_t(number));
        // The search for a free name ends where the node that takes it enters the index.
        const bool taken =
            nodeNamed(oldestByName.findNoting(hash), sharedNames, hash, [&](const std::u16string_view other) {
                return other.size() == stem.size() + digits.text().size() &&
                       sameNames(other.substr(0, stem.size()), stem) && other.substr(stem.size()) == digits.text();
            });
        if (taken) {
            continue;
        }
        NodeName made(stem, digits.text());
        lastMade.name.assign(made.view());
        lastMade.hash = hash;
        // A stem's names are made in a row, and the next of them starts a group of its own in the index here and
        // there: its place, which may lie anywhere in a large scene, is asked for while the name is being used.
        if (number < std::numeric_limits<int>::max() && (number + 1) % NAMES_SIDE_BY_SIDE == 0) {
            const NumberText following(number + 1);
            oldestByName.prefetch(hashOfNumbered(stemHash, following.text().size(), std::uint64_t(number + 1)));
        }
        return made;
    }
}

void Scene::exchangeSelected(INode& node, bool& selected) {
    NodeState& state = NodeState::of(node);
    selected = std::exchange(state.selected, selected && state.inScene);
    if (state.selected) {
        selectionOrder.emplace(&node, ++selectionCounter);
    } else {
        selectionOrder.erase(&node);
    }
    selectionList.reset();
    node.NotifyDependents(FOREVER, PART_SELECT, REFMSG_TARGET_SELECTIONCHANGE, NOTIFY_ALL, FALSE);
    if (theHold.RestoreOrRedoing()) {
        BroadcastNotification(NOTIFY_SELECTIONSET_CHANGED);
    }
}

bool Scene::setSelected(INode& node, const bool selected) {
    const NodeState& state = NodeState::of(node);
    if (state.selected == selected || !state.inScene || state.isRoot) {
        return false;
    }
    changeUndoably(node, selected, [this](INode& n, bool& value) { exchangeSelected(n, value); });
    return true;
}

const std::vector<INode*>& Scene::selection() {
    if (!selectionList) {
        const auto nodes = std::views::keys(selectionOrder);
        selectionList.emplace(nodes.begin(), nodes.end());
        std::ranges::sort(*selectionList, {}, [this](INode* node) { return selectionOrder.at(node); });
    }
    return *selectionList;
}

void Scene::forget(INode& node) {
    // While the whole scene goes, the indexes have gone before its nodes, and only the node's own marks are left.
    if (nodesByHandle.hasTable()) {
        leaveIndex(node);
    } else {
        departedNodes += NodeState::of(node).inScene;
        NodeState::of(node).inScene = false;
        node.ClearAFlag(A_LOCK_TARGET);
    }
    if (!selectionOrder.empty() && selectionOrder.erase(&node) > 0) {
        selectionList.reset();
    }
}

void Scene::newScene() {
    rootNode = makeRoot();
}

void Scene::clearScene() {
    if (!rootNode) {
        return;
    }
    // Every node waits for its turn: none is deleted automatically before, as a node that loses its last dependent
    // would be. Each is deleted in the end, so the mark is never taken off again, and it spares the lock of each node's
    // links. The marks are set as the walk reaches each node, while its lines are at hand.
    std::vector<INode*> nodes;
    std::vector<AnimHandle> handles;
    nodes.reserve(nodesInScene);
    handles.reserve(nodesInScene);
    bool allCounted = true;
    const auto mark = [&](INode& node) {
        node.SetAFlag(A_LOCK_TARGET);
        handles.push_back(Animatable::GetHandleByAnim(&node));
        allCounted = allCounted && NodeState::of(node).inScene;
    };
    gatherSubtree(*rootNode, nodes, mark);
    for (const XRefScene& xref : NodeState::of(*rootNode).xrefScenes()) {
        gatherSubtree(*xref.tree, nodes, mark);
    }
    if (NodeState::Rare* rare = NodeState::of(*rootNode).rare.get()) {
        rare->xrefScenes.clear();
    }
    // The whole scene goes, so the indexes go at once instead of node by node; while the nodes are deleted, none of
    // them is found by name or handle any more.
    nodesByHandle = {};
    oldestByName = {};
    sharedNames = {};
    nodesInScene = 0;
    // A listener may still delete a node that is waiting, or take it out of the scene and so let it go: its handle
    // then finds none. Every node that leaves the scene, in either way, is counted, so while each deletion here has
    // taken its own node and no other out of the scene, all that wait are still there, and the handles need not be
    // looked up; from the first that does otherwise on, they are.
    bool allWaiting = allCounted;
    const auto waiting = [&](const std::size_t i) {
        return allWaiting || Animatable::GetAnimByHandle(handles[i]) ? nodes[i] : nullptr;
    };
    for (std::size_t i = nodes.size(); i-- > 0;) {
        prefetchTeardown(nodes, i, waiting);
        if (INode* node = waiting(i)) {
            const std::size_t departedBefore = departedNodes;
            node->DeleteMe();
            allWaiting = allWaiting && departedNodes == departedBefore + 1;
        }
    }
    rootNode = nullptr;
    lastNameNumbers.clear();
}

void Scene::sceneLoaded() {
    for (INode* node : subtreeWithXRefScenes(*rootNode)) {
        enterIndex(*node);
    }
}

} // namespace HostStandin
