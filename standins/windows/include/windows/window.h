#pragma once

// Window classes, the life of a window, and the values stored with it.

#include <windows/api.h>
#include <windows/messages.h>
#include <windows/types.h>

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr DWORD WS_OVERLAPPED = 0;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr DWORD WS_EX_LEFT = 0;
inline constexpr DWORD WS_EX_TOPMOST = 0x0008;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x0010;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x0080;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x0200;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_HWNDPARENT = -8;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;

/// The styles of a class. Every window is repainted whole when its size changes.
inline constexpr UINT CS_VREDRAW = 0x1;
inline constexpr UINT CS_HREDRAW = 0x2;

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

/// What `WM_NCCREATE` and `WM_CREATE` point to: the arguments of `CreateWindowExW`.
struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

/// Classes are known to the whole process by their name, without regard to case. Answers 0 when the name is taken.
WINDOWS_API ATOM RegisterClassW(const WNDCLASSW* windowClass);
/// Fails while windows of the class exist.
WINDOWS_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

/// With `WS_CHILD`, `parent` is the parent and `menu` the child's id; otherwise `parent` is the owner.
/// The window belongs to the calling thread. Its handle is never used again for another.
WINDOWS_API HWND CreateWindowExW(DWORD extendedStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter);

/// Destroys the windows that it owns, then the window with its children. Only its own thread may do that.
WINDOWS_API BOOL DestroyWindow(HWND window);
WINDOWS_API BOOL IsWindow(HWND window);

WINDOWS_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINDOWS_API LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// An index of 0 or more names a value of the window's own, which is 0 until it is set.
WINDOWS_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
/// Answers the previous value.
WINDOWS_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

/// The parent of a child window, or the owner of a popup.
WINDOWS_API HWND GetParent(HWND window);
WINDOWS_API HWND GetDlgItem(HWND parent, int id);
WINDOWS_API int GetDlgCtrlID(HWND window);
WINDOWS_API int GetClassNameW(HWND window, LPWSTR buffer, int size);
