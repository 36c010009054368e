#include "tamrixlib/ui/fontscale.h"

#include <windows/gdi.h>

namespace Tamrix {

float Utils::getFontScale() {
    static const float scale = [] {
        constexpr float UNSCALED_PIXELS_PER_INCH = 96.f;
        const HDC screen = GetDC(nullptr);
        const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return static_cast<float>(pixelsPerInch) * (1.f / UNSCALED_PIXELS_PER_INCH);
    }();
    return scale;
}

} // namespace Tamrix
