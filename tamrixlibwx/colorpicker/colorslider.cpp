#include "tamrixlibwx/colorpicker/colorslider.h"

#include "tamrixlibwx/callbacks.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/painting.h"

#include <wx/image.h>

namespace Tamrix::Wx {

namespace {

constexpr int MARKER_THICKNESS = 5;

} // namespace

ColorSlider::ColorSlider(Function<Rgb(float)> colorAt, wxWindow* parent, const wxSize size)
    : DragArea(parent, size), colorAt(std::move(colorAt)), vertical(size.x < size.y) {}

void ColorSlider::setPosition(const float newPosition) {
    position = newPosition;
    Refresh();
}

void ColorSlider::showMarker(const bool visible) {
    if (visible != markerVisible) {
        markerVisible = visible;
        Refresh();
    }
}

void ColorSlider::pickAt(const wxPoint point) {
    setPosition(fractionOf(vertical ? point.y : point.x, getTravel()));
    callIfSet(onChange, position);
}

void ColorSlider::draw(wxDC& dc) const {
    drawGradient(dc);
    if (markerVisible) {
        const wxRect marker = bandAt(offsetAt(position, getTravel()), scaleByDpi(MARKER_THICKNESS));
        fillRect(dc, marker, *wxWHITE);
        outlineRect(dc, marker, {0, 0, 0});
    }
}

void ColorSlider::drawGradient(wxDC& dc) const {
    wxImage image(GetClientSize(), false);
    if (!image.IsOk()) {
        return;
    }
    const int length = getLength();
    const int travel = getTravel();
    for (int offset = 0; offset < length; ++offset) {
        fill(image, bandAt(offset, 1), colorAt(fractionOf(offset, travel)));
    }
    dc.DrawBitmap(image, 0, 0);
}

int ColorSlider::getLength() const {
    return vertical ? GetClientSize().y : GetClientSize().x;
}

int ColorSlider::getTravel() const {
    return getLength() - scaleByDpi(MARKER_THICKNESS);
}

wxRect ColorSlider::bandAt(const int offset, const int thickness) const {
    const wxSize size = GetClientSize();
    return vertical ? wxRect(0, offset, size.x, thickness) : wxRect(offset, 0, thickness, size.y);
}

} // namespace Tamrix::Wx
