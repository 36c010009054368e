#pragma once

#include <windows/api.h>

class wxWindow;

/// Makes the controls inside as small as those of the platform; the desktop's own are half as large again.
WINDOWS_API void UseCompactControls(wxWindow& container);
