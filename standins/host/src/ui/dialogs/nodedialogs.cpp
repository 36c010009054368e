// Choosing nodes by their names.

#include "standins/host/src/scene/nodestate.h"
#include "standins/host/src/ui/dialogs/choicedialog.h"
#include "standins/host/src/viewport/viewport.h"

#include <host/editors.h>
#include <host/light.h>
#include <host/mainwindow.h>
#include <windows/input.h>

using namespace HostStandin;

namespace {

/// Nodes by handle, since the scene lives on while a dialog is open.
class NodeChoice {
public:
    template <class Filter>
    NodeChoice(const MSTR& title, const bool allowsSeveral, const Filter& isOffered)
        : choice{.title = title, .allowsSeveral = allowsSeveral} {
        std::vector<INode*> nodes = subtreeOf(*GetCOREInterface()->GetRootNode());
        std::erase_if(nodes, [&](INode* node) { return node->IsRootNode() || !isOffered(node); });
        std::ranges::stable_sort(nodes, {}, [](const INode* node) { return std::u16string_view(node->GetName()); });
        for (const INode* node : nodes) {
            handles.push_back(node->GetHandle());
            choice.rows.emplace_back(node->GetName());
        }
    }

    int size() const { return static_cast<int>(handles.size()); }
    /// Null once it has been deleted.
    INode* operator[](const int row) const { return GetCOREInterface()->GetINodeByHandle(handles[row]); }
    bool isSelected(const int row) const { return std::ranges::binary_search(choice.selected, row); }
    bool ask() { return askForChoice(GetFocus(), choice); }

    Choice choice;

private:
    std::vector<ULONG> handles;
};

} // namespace

BOOL Interface::DoExclusionListDialog(ExclList* list, const BOOL forShadows) {
    NodeChoice nodes(u"Exclude/Include", true, [](INode*) { return true; });
    nodes.choice.includes = list->TestFlag(NT_INCLUDE);
    for (int row = 0; row < nodes.size(); ++row) {
        if (list->FindNode(nodes[row]) >= 0) {
            nodes.choice.selected.push_back(row);
        }
    }
    if (!nodes.ask()) {
        return FALSE;
    }
    for (int row = 0; row < nodes.size(); ++row) {
        if (const INode* node = nodes[row]) {
            nodes.isSelected(row) ? list->AddNode(node) : list->RemoveNode(node);
        }
    }
    list->SetFlag(NT_INCLUDE, *nodes.choice.includes);
    list->SetFlag(NT_AFFECT_SHADOWCAST, forShadows);
    return TRUE;
}

BOOL Interface::DoHitByNameDialog(HitByNameDlgCallback* callback) {
    NodeChoice nodes(callback->dialogTitle(), !callback->singleSelect(),
                     [callback](INode* node) { return callback->filter(node); });
    if (!nodes.ask()) {
        return FALSE;
    }
    INodeTab chosen;
    for (const int row : nodes.choice.selected) {
        if (INode* node = nodes[row]) {
            chosen.Append(1, &node);
        }
    }
    callback->proc(chosen);
    return TRUE;
}

bool HostStandin::pickByName(INode& node) {
    IObjParam* ip = GetCOREInterface();
    PickModeCallback* mode = ip->GetCurPickMode();
    if (!mode || (mode->GetFilter() && !mode->GetFilter()->Filter(&node))) {
        return false;
    }
    Viewport& view = Viewport::of(ip->GetActiveViewExp());
    view.closestHit = node.GetHandle();
    if (mode->Pick(ip, &view) && ip->GetCurPickMode() == mode) {
        ip->ClearPickMode();
    }
    return true;
}
