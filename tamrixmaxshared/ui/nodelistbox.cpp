#include "tamrixmaxshared/ui/nodelistbox.h"

#include "tamrixmaxshared/ui/includeexclude.h"

namespace Tamrix::Utils {

void NodeListBox::init(const HWND dialog, const int listBoxId, const int pickButtonId, const int removeButtonId,
                       const int listButtonId, IParamBlock2* block, const ParamID nodesId,
                       const ArrayView<const ParamID> parallelIds) {
    table = NodeTable(block, nodesId, parallelIds);
    listBox = WinApi::ListBoxWrapper::fromChild(dialog, listBoxId).value();
    listBox.unselectAll();

    pickButton.init(dialog, pickButtonId, block, nodesId, PickModeButton::Mode::ALWAYS_PICK, parallelIds);
    commands[pickButtonId] = [this](const WPARAM command) { pickButton.onButton(isRightClick(command)); };

    removal = makeAuto<PickedNodeList>(dialog, removeButtonId, listBoxId, block, nodesId, parallelIds);
    commands[removeButtonId] = [this](WPARAM) { removal->removeSelected(); };

    commands[listButtonId] = [block, nodesId, parallel = Stack<ParamID>(parallelIds)](WPARAM) {
        editIncludeExcludeList(block, nodesId, 0, parallel);
    };
}

bool NodeListBox::onCommand(const WPARAM command) {
    const auto found = commands.find(LOWORD(command));
    if (found == commands.end()) {
        return false;
    }
    found->second(command);
    return true;
}

Optional<int> NodeListBox::getSelectedIndex() const {
    if (table.size() != listBox.getItemCount() || !table.isAligned()) {
        return {};
    }
    const Array<int> rows = listBox.getSelectedIndices();
    return rows.size() == 1 ? Optional<int>(rows[0]) : Optional<int>();
}

} // namespace Tamrix::Utils
