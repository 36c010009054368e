#pragma once

// One handle type covers our windows and those of wxWidgets. These two functions, named as in the toolkit's own Windows
// port, lead from one to the other. Main thread only.

#include <windows/api.h>
#include <windows/types.h>

class wxWindow;

/// The handle of any toolkit window, valid until that window is destroyed; null for null.
WINDOWS_API HWND GetHwndOf(const wxWindow* widget);

/// The widget that draws a window; null when nothing does, as for a message-only window or without a display.
WINDOWS_API wxWindow* wxFindWinFromHandle(HWND window);

namespace WindowsStandin {
/// The X window of a top-level window, which is realised for it, so that another toolkit can take it in as a child
/// window of its own; 0 for a child window or without a display.
WINDOWS_API unsigned long nativeWindowId(HWND topLevel);
} // namespace WindowsStandin
