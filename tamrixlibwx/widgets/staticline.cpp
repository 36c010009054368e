#include "tamrixlibwx/widgets/staticline.h"

#include "tamrixlib/common/check.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcclient.h>

namespace Tamrix::Wx {

namespace {

constexpr RgbBytes GROOVE[] = {{37, 37, 37}, {100, 100, 100}};

} // namespace

StaticLine::StaticLine(wxWindow* parent, const wxOrientation orientation, const ArrayView<const RgbBytes> colours)
    : orientation(orientation) {
    TAMRIX_CHECK(orientation == wxHORIZONTAL || orientation == wxVERTICAL);
    this->colours.pushAll(colours);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);

    const int thickness = this->colours.size();
    const wxSize size =
        orientation == wxHORIZONTAL ? wxSize(wxDefaultCoord, thickness) : wxSize(thickness, wxDefaultCoord);
    SetSizeHints(size, size);
    SetSize(size);
    Bind(wxEVT_PAINT, &StaticLine::onPaint, this);
}

StaticLine::StaticLine(wxWindow* parent, const wxOrientation orientation) : StaticLine(parent, orientation, GROOVE) {}

void StaticLine::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    for (int i = 0; i < colours.size(); ++i) {
        fillRect(dc, orientation == wxHORIZONTAL ? wxRect(0, i, size.x, 1) : wxRect(i, 0, 1, size.y), colours[i]);
    }
}

} // namespace Tamrix::Wx
