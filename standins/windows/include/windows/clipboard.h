#pragma once

// The clipboard, and the movable memory blocks that it holds.

#include <windows/api.h>
#include <windows/types.h>

inline constexpr UINT GMEM_MOVEABLE = 0x02;

/// The block is filled with zeros.
WINDOWS_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T size);
WINDOWS_API void* GlobalLock(HGLOBAL block);
WINDOWS_API BOOL GlobalUnlock(HGLOBAL block);
WINDOWS_API SIZE_T GlobalSize(HGLOBAL block);
/// Answers null for success.
WINDOWS_API HGLOBAL GlobalFree(HGLOBAL block);

inline constexpr UINT CF_DIB = 8;

/// Fails while anyone has the clipboard open.
WINDOWS_API BOOL OpenClipboard(HWND owner);
WINDOWS_API BOOL CloseClipboard();
WINDOWS_API BOOL EmptyClipboard();
/// The clipboard owns the block after a success. A CF_DIB is also offered to the desktop's other programs.
WINDOWS_API HANDLE SetClipboardData(UINT format, HGLOBAL block);
WINDOWS_API HANDLE GetClipboardData(UINT format);
