#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/utility/function.h"
#include "tamrixmaxshared/ui/pickednodelist.h"
#include "tamrixmaxshared/ui/pickmodebutton.h"

#include <map>

namespace Tamrix::Utils {

/// A node list's box with its three buttons: pick, remove, and edit in a dialog. The parameter map fills the box.
class NodeListBox {
public:
    void init(HWND dialog, int listBoxId, int pickButtonId, int removeButtonId, int listButtonId, IParamBlock2* block,
              ParamID nodesId, ArrayView<const ParamID> parallelIds);

    /// False for the commands of other controls.
    bool onCommand(WPARAM command);

    /// Empty unless exactly one row is selected, and the box and all tables are equally long.
    Optional<int> getSelectedIndex() const;
    IParamBlock2* getParamBlock() const { return table.getParamBlock(); }

private:
    NodeTable table;
    WinApi::ListBoxWrapper listBox;
    PickModeButton pickButton;
    AutoPtr<PickedNodeList> removal;
    /// By control id.
    std::map<int, Function<void(WPARAM)>> commands;
};

} // namespace Tamrix::Utils
