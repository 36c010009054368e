#pragma once

#include "tamrixlibwx/api.h"

class wxWindow;

namespace Tamrix::Wx {

/// Marks the controls at which `moveFocus` stops.
class TAMRIXLIBWX_API Focusable {};

enum class MoveFocusDirection { Forward, Backward };

/// Focuses the nearest sibling that is Focusable, shown and enabled, going round at the ends.
TAMRIXLIBWX_API void moveFocus(wxWindow* from, MoveFocusDirection direction);

} // namespace Tamrix::Wx
