#pragma once

// What is really on the suite's display. Windows paint in their own time: wait for a colour with `pumpUntil`.

#include <windows/types.h>

#include <string>

namespace Testing {

COLORREF screenColorAt(POINT point);

/// Writes a PNG of the window's client area once that has stopped changing; for a person to look at.
void saveScreenshot(HWND window, const std::string& file);

/// Writes NAME.png of the window into the folder that TAMRIX_SCREENSHOTS names, if it names one.
void offerScreenshot(HWND window, const std::string& name);

} // namespace Testing
