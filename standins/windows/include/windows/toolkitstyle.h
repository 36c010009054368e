#pragma once

#include <windows/api.h>

class wxWindow;

/// Makes the toolkit's native controls below this window as small as they are on Windows. Main thread only.
WINDOWS_API void UseCompactControls(wxWindow& container);
