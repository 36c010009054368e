#pragma once

// Popup menus. Main thread only.

#include <windows/api.h>
#include <windows/types.h>

inline constexpr UINT MF_STRING = 0x000;
inline constexpr UINT MF_GRAYED = 0x001;
inline constexpr UINT MF_CHECKED = 0x008;
inline constexpr UINT MF_SEPARATOR = 0x800;

inline constexpr UINT TPM_LEFTALIGN = 0x000;
inline constexpr UINT TPM_TOPALIGN = 0x000;
inline constexpr UINT TPM_RETURNCMD = 0x100;

WINDOWS_API HMENU CreatePopupMenu();
WINDOWS_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR command, LPCWSTR text);
WINDOWS_API BOOL DestroyMenu(HMENU menu);

/// Shows the menu at a point of the screen until it closes. With TPM_RETURNCMD the answer is the chosen command, or 0;
/// without, the command is posted to the owner.
WINDOWS_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* unused);
