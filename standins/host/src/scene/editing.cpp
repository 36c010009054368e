// Making, deleting, grouping, finding and selecting nodes.

#include "standins/host/src/scene/scene.h"

#include <host/animation.h>
#include <host/control.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/notify.h>

using namespace HostStandin;

namespace {

Scene& scene() {
    return Scene::instance();
}

template <class Nodes>
bool setAllSelected(const Nodes& nodes, const bool selected) {
    bool changed = false;
    for (INode* node : nodes) {
        changed |= node && scene().setSelected(*node, selected);
    }
    return changed;
}

void announceSelection(Interface& ip, const bool changed, const BOOL redraw) {
    if (changed) {
        BroadcastNotification(NOTIFY_SELECTIONSET_CHANGED);
    }
    if (changed && redraw) {
        ip.RedrawViews(ip.GetTime());
    }
}

} // namespace

INode* Interface::GetRootNode() {
    return scene().root();
}

INode* Interface::CreateObjectNode(Object* object, const MCHAR* name) {
    if (!object) {
        return nullptr;
    }
    MSTR nodeName = name;
    if (!name) {
        object->InitNodeName(nodeName);
        MakeNameUnique(nodeName);
    }

    auto* node = new INode;
    NodeState::of(*node).properties.name = NodeName(nodeName.str());
    {
        // A node whose creation is undone keeps its parts for the redo.
        const HoldSuspend notUndone;
        node->ReplaceReference(NodeState::TRANSFORM, NewDefaultMatrix3Controller());
        node->ReplaceReference(NodeState::OBJECT, object);
    }
    scene().add(*node, *GetRootNode());
    BroadcastNotification(NOTIFY_SCENE_ADDED_NODE, node);
    return node;
}

int Interface::DeleteNode(INode* node, const BOOL redraw, BOOL) {
    if (!node || node->IsRootNode() || !NodeState::of(*node).inScene) {
        return FALSE;
    }
    // Handles, because deleting one of these can take another with it.
    std::vector<ULONG> members;
    for (int i = 0; node->IsGroupHead() && i < node->NumberOfChildren(); ++i) {
        if (node->GetChildNode(i)->IsGroupMember()) {
            members.push_back(node->GetChildNode(i)->GetHandle());
        }
    }
    const ULONG targetHandle = node->GetTarget() ? node->GetTarget()->GetHandle() : 0;

    for (const ULONG member : members) {
        DeleteNode(GetINodeByHandle(member), FALSE);
    }
    scene().remove(*node);
    if (INode* target = GetINodeByHandle(targetHandle); target && target->IsTarget() && !target->GetLookatNode()) {
        DeleteNode(target, FALSE);
    }
    if (redraw) {
        RedrawViews(GetTime());
    }
    return TRUE;
}

INode* Interface::GroupNodes(const INodeTab& nodes, const MCHAR* name) {
    if (nodes.Count() == 0) {
        return nullptr;
    }
    Box3 pivots;
    for (const INode* node : nodes) {
        pivots += node->GetNodeTM(GetTime()).GetTrans();
    }
    const MSTR headName = name ? MSTR(name) : MSTR(scene().uniqueName(u"Group").view());
    INode* head =
        CreateObjectNode(static_cast<Object*>(CreateInstance(HELPER_CLASS_ID, {DUMMY_CLASS_ID, 0})), headName);
    {
        const AnimateSuspend noKeys;
        head->SetNodeTM(GetTime(), TransMatrix(pivots.Center()));
    }
    head->SetGroupHead(TRUE);
    for (INode* node : nodes) {
        if (head->AttachChild(node)) {
            node->SetGroupMember(TRUE);
        }
    }
    return head;
}

INode* Interface::GetINodeByHandle(const ULONG handle) {
    return scene().findByHandle(handle);
}

INode* Interface::GetINodeByName(const MCHAR* name) {
    return scene().findByName(name);
}

void Interface::MakeNameUnique(MSTR& name) {
    name = MSTR(scene().uniqueName(name.str()).view());
}

int Interface::GetSelNodeCount() {
    return static_cast<int>(scene().selection().size());
}

INode* Interface::GetSelNode(const int i) {
    return i >= 0 && i < GetSelNodeCount() ? scene().selection()[i] : nullptr;
}

void Interface::SelectNode(INode* node, const BOOL clearSelection) {
    std::vector<INode*> others;
    if (clearSelection) {
        std::ranges::remove_copy(scene().selection(), std::back_inserter(others), node);
    }
    const bool cleared = setAllSelected(others, false);
    announceSelection(*this, setAllSelected(std::array{node}, true) || cleared, TRUE);
}

void Interface::DeSelectNode(INode* node) {
    SelectNodeTab({node}, FALSE);
}

void Interface::SelectNodeTab(const INodeTab& nodes, const BOOL select, const BOOL redraw) {
    announceSelection(*this, setAllSelected(nodes, select), redraw);
}

void Interface::ClearNodeSelection(const BOOL redraw) {
    announceSelection(*this, setAllSelected(std::vector(scene().selection()), false), redraw);
}
