#pragma once

// Keyboard focus, keys, the mouse and its cursor. Main thread only.

#include <windows/api.h>
#include <windows/types.h>

/// Answers the window that had the focus.
WINDOWS_API HWND SetFocus(HWND window);
WINDOWS_API HWND GetFocus();

// Letters and digits are their own upper-case characters.
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;

/// Negative while the key is down. Knows the mouse buttons and the modifier keys.
WINDOWS_API SHORT GetKeyState(int key);

// The WPARAM of mouse messages.
inline constexpr WPARAM MK_LBUTTON = 0x01;
inline constexpr WPARAM MK_RBUTTON = 0x02;
inline constexpr WPARAM MK_SHIFT = 0x04;
inline constexpr WPARAM MK_CONTROL = 0x08;
inline constexpr WPARAM MK_MBUTTON = 0x10;

/// Answers the window that had the capture.
WINDOWS_API HWND SetCapture(HWND window);
WINDOWS_API BOOL ReleaseCapture();
WINDOWS_API HWND GetCapture();

inline constexpr DWORD TME_LEAVE = 2;

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};

/// Asks for one WM_MOUSELEAVE.
WINDOWS_API BOOL TrackMouseEvent(TRACKMOUSEEVENT* request);

WINDOWS_API BOOL GetCursorPos(POINT* position);

inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCWSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCWSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCWSTR IDC_SIZENS = MAKEINTRESOURCE(32645);
inline const LPCWSTR IDC_NO = MAKEINTRESOURCE(32648);
inline const LPCWSTR IDC_HAND = MAKEINTRESOURCE(32649);

/// Knows the system's cursors, for which the module is null.
WINDOWS_API HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
/// Holds until the mouse next moves over one of our windows. Answers the previous cursor.
WINDOWS_API HCURSOR SetCursor(HCURSOR cursor);
WINDOWS_API HCURSOR GetCursor();
