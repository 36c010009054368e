#pragma once

#include <windows/controlclass.h>

namespace WindowsStandin {

// The window class of dialogs.
inline constexpr LPCWSTR DIALOG_CLASS = u"#32770";
LRESULT dialogWindowProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
std::shared_ptr<View> newDialog(const ViewRequest& request);

/// Has the control's dialog, if it lies in one, make room for it.
void onNaturalSizeChanged(HWND control);
/// Has the control's dialog, if it lies in one, lay itself out again for a control that collapses while hidden.
void onVisibilityChanged(HWND control);

} // namespace WindowsStandin
