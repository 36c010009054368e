#pragma once

#include "tamrixlibwx/api.h"

class wxWindow;

namespace Tamrix::Wx {

/// Marks the controls at which `moveFocus` stops.
class TAMRIXLIBWX_API Focusable {};

enum class MoveFocusDirection { Forward, Backward };

/// Focuses the nearest sibling that is Focusable, shown and enabled, going round at the ends.
TAMRIXLIBWX_API void moveFocus(wxWindow* from, MoveFocusDirection direction);

/// What a control does on Tab and Shift+Tab: `moveFocus`, or the toolkit's own traversal when that finds no sibling.
void tabAwayFrom(wxWindow* control, bool withShift);

} // namespace Tamrix::Wx
