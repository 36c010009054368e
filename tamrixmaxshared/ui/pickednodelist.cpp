#include "tamrixmaxshared/ui/pickednodelist.h"

#include "tamrixmaxshared/ui/tabrestorer.h"

#include <windows/window.h>

namespace Tamrix::Utils {

PickedNodeList::PickedNodeList(const HWND dialog, const int removeButtonId, const int listBoxId, IParamBlock2* block,
                               const ParamID nodesId, const ArrayView<const ParamID> parallelIds)
    : button(getButton(dialog, removeButtonId)),
      listBox(GetDlgItem(dialog, listBoxId)),
      table(block, nodesId, parallelIds) {}

void PickedNodeList::removeSelected() {
    const Array<int> rows = listBox.getSelectedIndices();
    if (rows.isEmpty()) {
        return;
    }
    listBox.unselectAll();
    const TabUndoScope undo(*table.getParamBlock(), table.getIds(), u"Remove from list");
    for (auto i = rows.size(); i-- > 0;) {
        table.remove(rows[i]);
    }
    table.invalidateUi();
}

} // namespace Tamrix::Utils
