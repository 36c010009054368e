#include "tamrixlibwx/colorpicker/colordisplay.h"

#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcbuffer.h>

namespace Tamrix::Wx {

namespace {

constexpr RgbBytes OUTLINE = {105, 105, 105};

} // namespace

ColorDisplay::ColorDisplay(wxWindow* parent, const wxSize size, const Rgb& color)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, scaleByDpi(size), wxTAB_TRAVERSAL | wxBORDER_NONE), color(color) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ColorDisplay::onPaint, this);
}

void ColorDisplay::setColor(const Rgb& newColor) {
    color = newColor;
    Refresh();
}

void ColorDisplay::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    fillRect(dc, GetClientRect(), toRgbBytes(color));
    outlineRect(dc, GetClientRect(), OUTLINE);
}

} // namespace Tamrix::Wx
