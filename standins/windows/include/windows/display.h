#pragma once

// Windows as the user sees them: text, visibility, place and relatives. All but the plain queries belong on the main
// thread.

#include <windows/api.h>
#include <windows/types.h>

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_RESTORE = 9;

/// Answers whether the window was visible before.
WINDOWS_API BOOL ShowWindow(HWND window, int command);
/// True when the window and all its parents are shown.
WINDOWS_API BOOL IsWindowVisible(HWND window);
/// Answers whether the window was *disabled* before.
WINDOWS_API BOOL EnableWindow(HWND window, BOOL enable);
WINDOWS_API BOOL IsWindowEnabled(HWND window);
WINDOWS_API BOOL SetForegroundWindow(HWND window);

/// Sends no change notification, not even from an edit control.
WINDOWS_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
/// Copies at most `capacity - 1` characters and a terminator; answers the number of characters.
WINDOWS_API int GetWindowTextW(HWND window, LPWSTR buffer, int capacity);
WINDOWS_API int GetWindowTextLengthW(HWND window);

inline constexpr UINT SWP_NOSIZE = 0x01;
inline constexpr UINT SWP_NOMOVE = 0x02;
inline constexpr UINT SWP_NOZORDER = 0x04;
inline constexpr UINT SWP_NOACTIVATE = 0x10;
inline constexpr UINT SWP_SHOWWINDOW = 0x40;
inline constexpr UINT SWP_HIDEWINDOW = 0x80;
inline const HWND HWND_TOP = nullptr;

/// A child's place is given in its parent's client area, any other window's on the screen.
WINDOWS_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
WINDOWS_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
WINDOWS_API BOOL GetWindowRect(HWND window, RECT* rect);
WINDOWS_API BOOL GetClientRect(HWND window, RECT* rect);
/// The window manager draws frames outside the size that a window asks for, so the rectangle stays as it is.
WINDOWS_API BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu);
WINDOWS_API BOOL ScreenToClient(HWND window, POINT* point);
WINDOWS_API BOOL ClientToScreen(HWND window, POINT* point);

constexpr BOOL PtInRect(const RECT* rect, const POINT point) {
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

/// Stands for the primary display.
WINDOWS_API HWND GetDesktopWindow();

inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
WINDOWS_API HWND GetWindow(HWND window, UINT relation);

inline constexpr UINT GA_ROOT = 2;
WINDOWS_API HWND GetAncestor(HWND window, UINT relation);

/// Answers false to end the enumeration.
using WNDENUMPROC = BOOL (*)(HWND window, LPARAM parameter);
/// Visits the top-level windows, those made with wxWidgets included.
WINDOWS_API BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter);
/// Visits all descendants, each before its own children.
WINDOWS_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM parameter);
/// The first top-level window with this title and class; null matches any.
WINDOWS_API HWND FindWindowW(LPCWSTR className, LPCWSTR title);
