#pragma once

// Menus at the mouse cursor, for the main thread.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix::Utils {

using PopupMenuItem = std::pair<String, Function<void()>>;

/// The index of the chosen item; empty when nothing was chosen.
TAMRIXLIB_API Optional<int> doPopupMenu(ArrayView<const String> items, WindowHandle window);

/// Runs the chosen item's function once the menu has closed; false when nothing was chosen.
TAMRIXLIB_API bool doPopupMenu(ArrayView<const PopupMenuItem> items, WindowHandle window);

} // namespace Tamrix::Utils
