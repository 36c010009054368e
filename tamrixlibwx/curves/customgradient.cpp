#include "tamrixlibwx/curves/customgradient.h"

#include "tamrixlibwx/curves/colorstrip.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcbuffer.h>

namespace Tamrix::Wx {

namespace {

/// That of a GradientControl's strip, whose place this takes.
constexpr int SIDE_MARGIN = 6;

} // namespace

CustomGradient::CustomGradient(wxWindow* parent, Function<Rgb(float)> colorAt, const wxSize size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, scaleByDpi(size), wxTAB_TRAVERSAL | wxNO_BORDER),
      colorAt(std::move(colorAt)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CustomGradient::onPaint, this);
}

void CustomGradient::onPaint(wxPaintEvent&) {
    wxBufferedPaintDC dc(this);
    fillRect(dc, GetClientRect(), GuiSkin().background);
    drawColorStrip(dc, GetClientRect().Deflate(SIDE_MARGIN, 0), colorAt);
}

} // namespace Tamrix::Wx
