#pragma once

// Dialogs made from templates, and their controls by id. Main thread only; creating one fails without a display.

#include <windows/api.h>
#include <windows/types.h>
#include <windows/window.h>

struct DialogTemplate;

/// Answers FALSE for the messages that it leaves to the default handling.
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

/// The dialog has its natural size, and arranges its controls anew whenever it is resized. A page is visible at once,
/// a dialog with a title after ShowWindow. `parameter` is the LPARAM of WM_INITDIALOG.
WINDOWS_API HWND CreateDialogParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM parameter);
WINDOWS_API HWND CreateDialogIndirectParamW(HINSTANCE module, const DialogTemplate* content, HWND parent,
                                            DLGPROC procedure, LPARAM parameter);

/// Runs a dialog, with its owner disabled, until EndDialog. Answers the result given there, or -1 for a failure.
WINDOWS_API INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR name, HWND owner, DLGPROC procedure, LPARAM parameter);
WINDOWS_API INT_PTR DialogBoxIndirectParamW(HINSTANCE module, const DialogTemplate* content, HWND owner,
                                            DLGPROC procedure, LPARAM parameter);
/// Only hides a modeless dialog.
WINDOWS_API BOOL EndDialog(HWND dialog, INT_PTR result);

WINDOWS_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
WINDOWS_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
WINDOWS_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int capacity);
WINDOWS_API BOOL CheckDlgButton(HWND dialog, int id, UINT state);
WINDOWS_API UINT IsDlgButtonChecked(HWND dialog, int id);
