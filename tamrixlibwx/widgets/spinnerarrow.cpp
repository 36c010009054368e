#include "tamrixlibwx/widgets/spinnerarrow.h"

#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcclient.h>

namespace Tamrix::Wx {

namespace {

constexpr int WIDTH = 11;
constexpr int HEIGHT = 9;
constexpr int ARROW_ROWS = 3;
constexpr RgbBytes PRESSED_FIELD = {0, 73, 122};

} // namespace

SpinnerArrow::SpinnerArrow(wxWindow* parent, const wxDirection direction) : direction(direction) {
    Create(parent, wxID_ANY, wxDefaultPosition, wxSize(WIDTH, HEIGHT) * scaleByDpi(1));
    Bind(wxEVT_PAINT, &SpinnerArrow::onPaint, this);
}

void SpinnerArrow::setLook(const Look newLook) {
    look = newLook;
    Refresh();
}

void SpinnerArrow::onPaint(wxPaintEvent&) {
    using namespace Palette;
    wxPaintDC dc(this);
    dc.SetUserScale(scaleByDpi(1), scaleByDpi(1));
    fillRect(dc, {0, 0, WIDTH, HEIGHT}, OUTER_FRAME);
    fillRect(dc, {1, 1, WIDTH - 2, HEIGHT - 2}, look == Look::PRESSED ? PRESSED_FIELD : FIELD);
    if (direction == wxDOWN) {
        fillRect(dc, {0, HEIGHT - 1, WIDTH, 1}, BOTTOM_CORNER);
    }
    fillRect(dc, {1, HEIGHT - 1, WIDTH - 2, 1}, BOTTOM_EDGE);
    fillArrow(dc, {WIDTH / 2, (HEIGHT - ARROW_ROWS) / 2}, ARROW_ROWS, direction, look == Look::NORMAL ? ARROW : HOVER);
}

} // namespace Tamrix::Wx
