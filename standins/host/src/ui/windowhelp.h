#pragma once

#include <host/types.h>

#include <optional>

namespace HostStandin {

MSTR textOf(HWND window);

/// An empty text removes the tooltip.
void setTooltip(HWND window, const MSTR& text);

/// Shows a menu at the cursor, and answers the index of the chosen label.
std::optional<int> chooseFromMenu(HWND owner, std::initializer_list<const MCHAR*> labels);

/// The object behind a window or dialog. It comes with WM_CREATE or WM_INITDIALOG, and is null before.
void* attachedObject(HWND window, UINT message, LPARAM lParam);

/// A dialog procedure that hands its messages to the attached object's `onMessage`.
template <class T>
INT_PTR dialogProcedureOf(const HWND dialog, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    auto* object = static_cast<T*>(attachedObject(dialog, message, lParam));
    return object ? object->onMessage(dialog, message, wParam, lParam) : FALSE;
}

} // namespace HostStandin
