#include "tamrixlibwx/widgets/morvborder.h"

#include "tamrixlibwx/painting.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

namespace Tamrix {

void drawMorvBorder(wxDC& dc, const Bucket& rect, const Flags<MorvBorderState> state) {
    using namespace Wx::Palette;
    wxRect frame(rect.min.x, rect.min.y, rect.width(), rect.height());
    if (!state.has(MorvBorderState::NO_OUTER_FRAME)) {
        Wx::outlineRect(dc, frame, OUTER_FRAME);
        Wx::fillRect(dc, {frame.x, frame.GetBottom(), frame.width, 1}, BOTTOM_CORNER);
        Wx::fillRect(dc, {frame.x + 1, frame.GetBottom(), frame.width - 2, 1}, BOTTOM_EDGE);
        frame.Deflate(1);
    }
    Wx::outlineRect(dc, frame, state.hasAll({MorvBorderState::HOVER, MorvBorderState::ENABLED}) ? HOVER : INNER_FRAME);
}

MorvBorder::MorvBorder(wxWindow* parent, const int id, const Flags<MorvBorderState> state)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE), state(state) {
    Bind(wxEVT_PAINT, &MorvBorder::onBorderPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &MorvBorder::onCrossing, this);
    Bind(wxEVT_LEAVE_WINDOW, &MorvBorder::onCrossing, this);
}

void MorvBorder::setContent(wxWindow* content) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(content, 1, wxEXPAND | wxALL, THICKNESS);
    SetSizerAndFit(sizer);
}

bool MorvBorder::Enable(const bool enable) {
    state.set(MorvBorderState::ENABLED, enable);
    Refresh();
    return wxPanel::Enable(enable);
}

void MorvBorder::drawBorder(wxDC& dc) const {
    drawMorvBorder(dc, {Pixel::ZERO, {GetSize().x, GetSize().y}}, state);
}

void MorvBorder::setHovered(const bool hovered) {
    if (hovered != state.has(MorvBorderState::HOVER)) {
        state.set(MorvBorderState::HOVER, hovered);
        Refresh();
    }
}

void MorvBorder::onBorderPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    drawBorder(dc);
}

void MorvBorder::onCrossing(wxMouseEvent& event) {
    setHovered(event.Entering());
}

} // namespace Tamrix
