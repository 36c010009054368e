#pragma once

#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/nodetable.h"

namespace Tamrix::Utils {

/// The remove button of a node list. The parameter map fills the list box.
class PickedNodeList {
public:
    PickedNodeList(HWND dialog, int removeButtonId, int listBoxId, IParamBlock2* block, ParamID nodesId,
                   ArrayView<const ParamID> parallelIds = {});

    void removeSelected();

private:
    ControlPtr<ICustButton> button;
    WinApi::ListBoxWrapper listBox;
    NodeTable table;
};

} // namespace Tamrix::Utils
