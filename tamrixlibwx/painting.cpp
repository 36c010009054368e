#include "tamrixlibwx/painting.h"

#include "tamrixlibwx/conversions.h"

namespace Tamrix::Wx {

void fillRect(wxDC& dc, const wxRect& rect, const wxColour& color) {
    const wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
    const wxDCBrushChanger brush(dc, color);
    dc.DrawRectangle(rect);
}

void fillRect(wxDC& dc, const wxRect& rect, const RgbBytes color) {
    fillRect(dc, rect, toWx(color));
}

void outlineRect(wxDC& dc, const wxRect& rect, const RgbBytes color) {
    fillRect(dc, {rect.x, rect.y, rect.width, 1}, color);
    fillRect(dc, {rect.x, rect.GetBottom(), rect.width, 1}, color);
    fillRect(dc, {rect.x, rect.y, 1, rect.height}, color);
    fillRect(dc, {rect.GetRight(), rect.y, 1, rect.height}, color);
}

void fillArrow(wxDC& dc, const wxPoint& top, const int rows, const wxDirection direction, const RgbBytes color) {
    for (int row = 0; row < rows; ++row) {
        const int reach = direction == wxUP ? row : rows - 1 - row;
        fillRect(dc, {top.x - reach, top.y + row, 2 * reach + 1, 1}, color);
    }
}

} // namespace Tamrix::Wx
