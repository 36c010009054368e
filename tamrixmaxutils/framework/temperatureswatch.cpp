#include "tamrixmaxutils/framework/temperatureswatch.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixmaxshared/ui/controls.h"

namespace Tamrix {

void Utils::showTemperature(const HWND dialog, const int swatchId, const float kelvin) {
    const auto toByte = [](const float channel) { return BYTE(std::lround(255.f * saturate(channel))); };
    if (const ControlPtr<IColorSwatch> swatch = getSwatch(dialog, swatchId)) {
        const Rgb color = blackbodyRgb(kelvin);
        swatch->SetColor(RGB(toByte(color.r), toByte(color.g), toByte(color.b)));
        swatch->Disable();
    }
}

} // namespace Tamrix
