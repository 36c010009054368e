#pragma once

#include <windows/api.h>
#include <windows/dialogs.h>
#include <windows/types.h>

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONMASK = 0xF0;

/// Answers IDOK, IDCANCEL, IDYES or IDNO. Any thread may ask; the main thread shows the box. Without a display, or when
/// the main thread does not come to it, the text goes to the standard error stream and the box counts as closed.
WINDOWS_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
