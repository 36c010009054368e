#pragma once

#include <windows/types.h>

namespace Tamrix::Utils {

/// Has a colour swatch show the colour of a black body. The user cannot change it.
void showTemperature(HWND dialog, int swatchId, float kelvin);

} // namespace Tamrix::Utils
