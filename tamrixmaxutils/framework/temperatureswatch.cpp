#include "tamrixmaxutils/framework/temperatureswatch.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/ui/controls.h"

namespace Tamrix {

void Utils::showTemperature(const HWND dialog, const int swatchId, const float kelvin) {
    if (const ControlPtr<IColorSwatch> swatch = getSwatch(dialog, swatchId)) {
        swatch->SetColor(toColor(blackbodyRgb(kelvin)).toRGB());
        swatch->Disable();
    }
}

} // namespace Tamrix
