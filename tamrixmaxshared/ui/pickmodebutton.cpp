#include "tamrixmaxshared/ui/pickmodebutton.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/ui/popupmenu.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/ui/tabrestorer.h"
#include "tamrixmaxshared/walks.h"

#include <host/interface.h>
#include <host/node.h>

namespace Tamrix::Utils {

namespace {

/// A pick takes the outermost group around the node, and everything below that.
void collectPicked(INode* hit, Stack<INode*>& picked) {
    while (hit->IsGroupMember() && !hit->GetParentNode()->IsRootNode()) {
        hit = hit->GetParentNode();
    }
    forEachNode(hit, [&picked](INode* node) {
        picked.push(node);
        return true;
    });
}

} // namespace

BOOL PickModeButton::SelectPickMode::Filter(INode* node) {
    return !owner.table.getNodes().contains(node) && owner.table.isValid(*node);
}

BOOL PickModeButton::SelectPickMode::Pick(IObjParam*, ViewExp* view) {
    if (INode* hit = view->GetClosestHit()) {
        owner.addNodes({hit});
    }
    return FALSE;
}

void PickModeButton::SelectPickMode::EnterMode(IObjParam*) {
    owner.button->SetCheck(TRUE);
}

void PickModeButton::SelectPickMode::ExitMode(IObjParam*) {
    owner.button->SetCheck(FALSE);
}

PickModeButton::~PickModeButton() {
    cancelPickMode();
}

void PickModeButton::init(const HWND dialog, const int buttonId, IParamBlock2* block, const ParamID nodesId,
                          const Mode newMode, const ArrayView<const ParamID> parallelIds) {
    cancelPickMode();
    table = NodeTable(block, nodesId, parallelIds);
    mode = newMode;
    button = getButton(dialog, buttonId);
    TAMRIX_CHECK(button != nullptr);
    button->SetType(CBT_CHECK);
    button->SetCheckHighlight(TRUE);
    button->SetRightClickNotify(TRUE);
}

void PickModeButton::onButton(const bool rightClick) {
    Interface& host = *GetCOREInterface();
    if (rightClick) {
        showMenu();
    } else if (host.GetCommandModeID() == CID_PLAYANIMATION) {
        button->SetCheck(FALSE);
    } else if (mode == Mode::ADD_SELECTION && host.GetSelNodeCount() > 0) {
        cancelPickMode();
        addNodes(getSelectedNodes());
    } else if (button->IsChecked()) {
        // Leaving the former mode releases the button that it belongs to.
        host.SetPickMode(&pickMode);
    } else {
        host.ClearPickMode();
    }
}

void PickModeButton::cancelPickMode() {
    if (!button) {
        return;
    }
    if (Interface* host = GetCOREInterface(); host->GetCurPickMode() == &pickMode) {
        host->ClearPickMode();
    }
    button->SetCheck(FALSE);
}

void PickModeButton::setEnabled(const bool enabled) {
    button->Enable(enabled);
    if (!enabled) {
        cancelPickMode();
    }
}

void PickModeButton::showMenu() {
    const TranslationTable& translations = TranslationTable::getInstance();
    Stack<PopupMenuItem> items;
    if (table.size() > 0) {
        items.emplace(translations.getLocalized(u"Clear list"), [this] {
            const TabUndoScope undo(*table.getParamBlock(), table.getIds(), u"Clear list");
            table.clear();
            table.invalidateUi();
        });
    }
    items.emplace(translations.getLocalized(u"Select objects in scene"),
                  [this] { selectNodes(table.getNodes(), SelectionAction::REPLACE); });
    items.emplace(translations.getLocalized(u"Add objects to scene selection"),
                  [this] { selectNodes(table.getNodes(), SelectionAction::ADD); });
    doPopupMenu(items, button->GetHwnd());
}

void PickModeButton::addNodes(const ArrayView<INode* const> nodes) {
    Stack<INode*> picked;
    for (INode* node : nodes) {
        collectPicked(node, picked);
    }
    Stack<INode*> refused;
    {
        const TabUndoScope undo(*table.getParamBlock(), table.getIds(), u"Add to list");
        refused = table.add(picked);
    }
    table.invalidateUi();
    warnOfDependencyLoops(refused);
}

} // namespace Tamrix::Utils
