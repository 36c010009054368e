#include "tamrixlib/ui/popupmenu.h"

#include "tamrixlib/platform/winapi.h"

namespace Tamrix::Utils {

Optional<int> doPopupMenu(const ArrayView<const String> items, const WindowHandle window) {
    return WinApi::popupMenuAtCursor(items, window);
}

bool doPopupMenu(const ArrayView<const PopupMenuItem> items, const WindowHandle window) {
    Stack<String> labels;
    for (const auto& [label, action] : items) {
        labels.push(label);
    }
    const Optional<int> chosen = doPopupMenu(labels, window);
    if (chosen) {
        items[*chosen].second();
    }
    return chosen.hasValue();
}

} // namespace Tamrix::Utils
