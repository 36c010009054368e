#pragma once

#include <windows/api.h>
#include <windows/types.h>

/// Whether somebody could answer a window. False without a display, in an unattended run and while a test answers in
/// the user's place; `MessageBoxW` then returns at once. Any thread.
WINDOWS_API BOOL IsUserInteractive();
