#pragma once

// Node lists with a flag that says whether they include or exclude. A flag's id of 0 stands for none.

#include "tamrixmaxshared/ui/pickmodebutton.h"

namespace Tamrix::Utils {

/// The name of the undo step of a list's dialog, unless its caller gives another.
inline constexpr const char16_t* LIST_CHANGE_UNDO = u"Change list content";

/// Opens the host's exclusion-list dialog, and on OK writes its result back as one undo step.
void editIncludeExcludeList(IParamBlock2* block, ParamID nodesId, ParamID includeFlagId,
                            ArrayView<const ParamID> parallelIds = {}, const String& undoName = LIST_CHANGE_UNDO);

/// As "2 objects excluded...".
String getIncludeExcludeCaption(IParamBlock2* block, ParamID nodesId, ParamID includeFlagId, const String& singular,
                                const String& plural);

/// The usual pair of buttons: one that counts the list and opens its dialog, and "+", which picks. A rollout's
/// procedure holds it from onInitDialog to onDestroy.
class IncludeExcludeButtons {
public:
    IncludeExcludeButtons(HWND dialog, int listButtonId, int pickButtonId, IParamBlock2* block, ParamID nodesId,
                          ParamID includeFlagId, PickModeButton::Mode mode);

    /// False for the commands of other controls.
    bool onCommand(WPARAM command);
    /// For onPaint.
    void updateCaption(const String& singular = u"object", const String& plural = u"objects");
    void setEnabled(bool enabled);

private:
    IParamBlock2* block;
    ParamID nodesId;
    ParamID includeFlagId;
    int listButtonId;
    int pickButtonId;
    ControlPtr<ICustButton> listButton;
    PickModeButton pickButton;
};

} // namespace Tamrix::Utils
