#include "tamrixlibwx/curves/colorstrip.h"

#include "tamrixlibwx/bitmapconverter.h"

#include <algorithm>

namespace Tamrix::Wx {

void drawColorStrip(wxDC& dc, const wxRect& strip, const Function<Rgb(float)>& colorAt) {
    if (strip.IsEmpty()) {
        return;
    }
    wxImage image(strip.GetSize());
    for (int column = 0; column < strip.width; ++column) {
        const RgbBytes color = toRgbBytes(colorAt(positionInStrip(strip, strip.x + column)));
        image.SetRGB(wxRect(column, 0, 1, strip.height), color.red, color.green, color.blue);
    }
    dc.DrawBitmap(wxBitmap(image), strip.GetTopLeft());
}

float positionInStrip(const wxRect& strip, const int x) {
    return static_cast<float>(x - strip.x) / static_cast<float>(std::max(1, strip.width - 1));
}

} // namespace Tamrix::Wx
