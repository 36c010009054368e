#pragma once

// Where the table of windows meets the views that draw them. For a window's own thread.

#include "standins/windows/src/window/windowtable.h"

#include <windows/controlclass.h>

namespace WindowsStandin {

/// Gives a new window its text, its place and, where the toolkit can draw it, its view: the factory's or a canvas.
/// False for a control that cannot be drawn.
bool attachView(Window& window, const ViewFactory& factory, const CREATESTRUCTW& creation);

/// Sizes and shows a window whose procedure has accepted its creation.
void completeView(Window& window);

/// Ends the view. Its widget is hidden now and deleted later, since one of its own events may be the cause.
void detachView(Window& window);

/// What DefWindowProcW does for a window's looks; empty for other messages.
std::optional<LRESULT> handleViewMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

/// Lets the widget follow a change made with SetWindowLongPtrW.
void onWindowValueChanged(Window& window, int index);

/// Null on another thread, and for a window that nothing draws.
wxWindow* widgetOf(const Window& window);

void setStyleBits(HWND window, DWORD bits, bool set);

/// Whether a window's pixels are what its procedure paints, and not a control's own.
bool isPaintedByProcedure(const Window& window);

/// Has WM_PAINT sent if the window needs one.
void queuePaint(Window& window);

/// What DefWindowProcW does for WM_SETCURSOR.
void showClassCursor(const Window& window);

} // namespace WindowsStandin
