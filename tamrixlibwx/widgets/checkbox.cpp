#include "tamrixlibwx/widgets/checkbox.h"

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/fonts.h"
#include "tamrixlibwx/widgets/morvborder.h"

#include <wx/dcclient.h>

#include <utility>

namespace Tamrix::Wx {

namespace {

constexpr int BOX_SIDE = 15;
constexpr int LABEL_LEFT = 18;
/// Between the label and the rectangle that shows the focus.
constexpr int FOCUS_MARGIN = 1;

void drawTick(wxDC& dc) {
    wxPoint corners[] = {{3, 7}, {6, 10}, {11, 3}, {6, 9}};
    for (wxPoint& corner : corners) {
        corner = scaleByDpi(corner);
    }
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawPolygon(std::size(corners), corners);
}

void drawFocus(wxDC& dc, const wxSize& labelSize) {
    // The pen only points to its dashes.
    static constexpr wxDash THIN_DASHES[] = {1, 2};
    static constexpr wxDash THICK_DASHES[] = {2, 1};
    const int pixel = scaleByDpi(1);
    wxPen pen(dc.GetTextForeground(), pixel, wxPENSTYLE_USER_DASH);
    pen.SetDashes(2, pixel == 1 ? THIN_DASHES : THICK_DASHES);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.DrawRectangle(scaleByDpi(LABEL_LEFT - FOCUS_MARGIN), 0, labelSize.x + scaleByDpi(2 * FOCUS_MARGIN),
                     labelSize.y - pixel);
}

} // namespace

CheckBox::CheckBox(wxWindow* parent, const int id, const String& label, const wxPoint& pos, const wxSize& size,
                   const bool enabled)
    : label(toWx(label)) {
    Create(parent, id, pos, wxDefaultSize, wxWANTS_CHARS);
    CheckBox::SetFont(GetFont());
    SetInitialSize(scaleByDpi(size));
    Bind(wxEVT_LEFT_DOWN, &CheckBox::onLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CheckBox::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CheckBox::onLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &CheckBox::onKeyDown, this);
    Bind(wxEVT_KEY_UP, &CheckBox::onKeyUp, this);
    Bind(wxEVT_SET_FOCUS, &CheckBox::onFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &CheckBox::onFocusChange, this);
    Bind(wxEVT_PAINT, &CheckBox::onPaint, this);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        event.Skip();
        if (onChange) {
            onChange(checked);
        }
    });
    Enable(enabled);
}

void CheckBox::setValue(const bool value, const bool notify) {
    checked = value;
    Refresh();
    if (notify) {
        wxCommandEvent event(wxEVT_CHECKBOX, GetId());
        event.SetEventObject(this);
        event.SetInt(checked);
        ProcessWindowEvent(event);
    }
}

void CheckBox::SetLabel(const wxString& newLabel) {
    label = newLabel;
    InvalidateBestSize();
    Refresh();
}

bool CheckBox::SetFont(const wxFont& font) {
    return wxWindow::SetFont(setDefaultFontSize(font, 1.f));
}

wxSize CheckBox::DoGetBestClientSize() const {
    const int side = scaleByDpi(BOX_SIDE);
    return {label.empty() ? side : scaleByDpi(LABEL_LEFT + FOCUS_MARGIN) + GetTextExtent(label).x, side};
}

void CheckBox::onLeftDown(wxMouseEvent&) {
    mousePressed = true;
    SetFocus();
}

void CheckBox::onLeftUp(wxMouseEvent& event) {
    if (std::exchange(mousePressed, false) && GetClientRect().Contains(event.GetPosition())) {
        setValue(!checked, true);
    }
}

void CheckBox::onKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_TAB) {
        tabPressed = true;
        shiftWithTab = event.ShiftDown();
    } else if (event.GetKeyCode() == WXK_SPACE) {
        spacePressed = true;
    } else {
        event.Skip();
    }
}

void CheckBox::onKeyUp(wxKeyEvent& event) {
    event.Skip();
    if (std::exchange(tabPressed, false)) {
        tabAwayFrom(this, shiftWithTab);
    } else if (event.GetKeyCode() == WXK_SPACE && std::exchange(spacePressed, false)) {
        setValue(!checked, true);
    }
}

void CheckBox::onFocusChange(wxFocusEvent& event) {
    event.Skip();
    spacePressed = false;
    tabPressed = false;
    Refresh();
}

void CheckBox::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    drawMorvBorder(dc, {Pixel::ZERO, scaleByDpi(Pixel(BOX_SIDE, BOX_SIDE))}, MorvBorderState::ENABLED);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (checked) {
        drawTick(dc);
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawText(label, scaleByDpi(LABEL_LEFT), scaleByDpi(1) == 1 ? -1 : -3);
    if (HasFocus()) {
        drawFocus(dc, dc.GetTextExtent(label));
    }
}

} // namespace Tamrix::Wx
