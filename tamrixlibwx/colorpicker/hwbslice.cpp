#include "tamrixlibwx/colorpicker/hwbslice.h"

#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/callbacks.h"
#include "tamrixlibwx/colorpicker/colormodel.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"

#include <wx/dc.h>

namespace Tamrix::Wx {

namespace {

/// Four arrowheads that point away from the centre and leave it clear.
void drawMarker(wxDC& dc, const wxPoint center, const wxColour& color) {
    const int unit = scaleByDpi(1);
    dc.SetPen(color);
    dc.SetBrush(color);
    for (const wxPoint& outward : {wxPoint(0, -1), wxPoint(1, 0), wxPoint(0, 1), wxPoint(-1, 0)}) {
        const wxPoint along = outward * unit;
        const wxPoint across(along.y, along.x);
        const wxPoint corners[] = {-across, along * 2 - across, along * 3, along * 2 + across, across};
        const wxPoint base = center + along + outward;
        dc.DrawPolygon(std::size(corners), corners, base.x, base.y);
    }
}

} // namespace

HwbSlice::HwbSlice(wxWindow* parent, const wxSize size) : DragArea(parent, size), fieldBitmap(renderField()) {}

void HwbSlice::setMarker(const float newHue, const float newBlackness) {
    hue = newHue;
    blackness = newBlackness;
    Refresh();
}

void HwbSlice::pickAt(const wxPoint point) {
    const wxSize size = GetClientSize();
    setMarker(fractionOf(point.x, size.x) * FULL_HUE, fractionOf(point.y, size.y));
    callIfSet(onPick, hue, blackness);
}

void HwbSlice::draw(wxDC& dc) const {
    const wxSize size = GetClientSize();
    const Rgb complement = Hsv(hue + FULL_HUE / 2.f, 1.f, 1.f).toRgb();
    dc.DrawBitmap(fieldBitmap, 0, 0);
    drawMarker(dc, {offsetAt(hue / FULL_HUE, size.x), offsetAt(blackness, size.y)}, toWx(toRgbBytes(complement)));
}

wxBitmap HwbSlice::renderField() const {
    const wxSize size = GetClientSize();
    wxImage image(size, false);
    for (int x = 0; x < size.x; ++x) {
        const Rgb pure = Hsv(fractionOf(x, size.x) * FULL_HUE, 1.f, 1.f).toRgb();
        for (int y = 0; y < size.y; ++y) {
            fill(image, {x, y, 1, 1}, pure * (1.f - fractionOf(y, size.y)));
        }
    }
    return image;
}

} // namespace Tamrix::Wx
