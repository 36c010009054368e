#include "tamrixlibwx/dpi.h"

#include <wx/image.h>
#include <wx/window.h>

namespace Tamrix::Wx {

int scaleByDpi(const int value) {
    return scaleByDpi(wxSize(value, 0)).x;
}

Pixel scaleByDpi(const Pixel pixel) {
    const auto scale = [](const int value) { return value < 0 ? -scaleByDpi(-value) : scaleByDpi(value); };
    return {scale(pixel.x), scale(pixel.y)};
}

wxSize scaleByDpi(const wxSize& size) {
    return wxWindow::FromDIP(size, nullptr);
}

wxPoint scaleByDpi(const wxPoint& point) {
    return wxWindow::FromDIP(point, nullptr);
}

wxBitmap scaleByDpi(const wxBitmap& bitmap) {
    const int factor = scaleByDpi(1);
    if (!bitmap.IsOk() || factor < 2) {
        return bitmap;
    }
    const wxSize size = bitmap.GetSize() * factor;
    return bitmap.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST);
}

} // namespace Tamrix::Wx
