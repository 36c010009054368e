#pragma once

#include "tamrixmaxshared/ui/controls.h"

namespace Tamrix::Utils {

class NodeListBox;

/// A spinner for one entry of a float table: that of the node which is selected in a NodeListBox.
class TabSpinner {
public:
    /// It starts out disabled.
    void init(HWND dialog, int editId, int spinnerId);
    /// For the two calls below that go by the list's selection.
    void link(const NodeListBox& list, ParamID tableId);

    /// For onPaint and LBN_SELCHANGE: shows the selected node's entry, or is disabled.
    void showSelected(TimeValue t, bool isAvailable = true);
    /// For onSpinnerChange, when the id is this spinner's.
    void storeSelected(TimeValue t);

    /// A disabled spinner is indeterminate.
    void setEnabled(bool enabled);
    /// Shows one entry of a float table, with its range and default, or is disabled when the table has no such entry.
    void update(IParamBlock2* block, ParamID id, TimeValue t, int index);
    /// Stores the spinner's value in that entry, as one undo step.
    void onValueChanged(IParamBlock2* block, ParamID id, TimeValue t, int index);
    WORD getSpinnerId() const { return static_cast<WORD>(spinnerId); }

private:
    ControlPtr<ICustEdit> edit;
    ControlPtr<ISpinnerControl> spinner;
    int spinnerId = -1;
    ParamID tableId = -1;
    const NodeListBox* list = nullptr;
};

} // namespace Tamrix::Utils
