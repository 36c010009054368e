#include "tamrixlibwx/widgets/button.h"

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/fonts.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcclient.h>

namespace Tamrix::Wx {

namespace {

constexpr int HEIGHT = 24;

} // namespace

Button::Button(wxWindow* parent, const GuiSkin& skin, const int id, const wxString& label, const wxBitmap& bitmap,
               const wxBitmap& disabledBitmap, Function<void()> onClick, const Behavior behavior, const bool enabled,
               const Flags<MorvBorderState> borderState)
    : MorvBorder(parent, id, borderState),
      TooltipWindow(this),
      onClick(std::move(onClick)),
      skin(skin),
      label(label),
      bitmap(bitmap),
      disabledBitmap(disabledBitmap.IsOk() ? disabledBitmap : bitmap),
      isToggle(behavior == Behavior::TOGGLE) {
    SetName(label);
    setToggled(false);
    Bind(wxEVT_LEFT_DOWN, &Button::onMouseDown, this);
    Bind(wxEVT_LEFT_DCLICK, &Button::onMouseDown, this);
    Bind(wxEVT_LEFT_UP, &Button::onMouseUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &Button::onCaptureLost, this);
    Bind(wxEVT_PAINT, &Button::onButtonPaint, this);
    SetMinSize(scaleByDpi(wxSize(wxDefaultCoord, HEIGHT)));
    MorvBorder::Enable(enabled);
}

Button::~Button() {
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void Button::doClick(const wxPoint point) {
    if (isToggle) {
        setToggled(!toggled);
    }
    // Whoever handles the event may destroy this button.
    const Function<void()> action = onClick;
    ButtonClickEvent event(GetId(), point);
    event.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(event);
    if (action) {
        action();
    }
}

void Button::setToggled(const bool isOn) {
    toggled = isOn;
    SetBackgroundColour(toWx(toggled ? skin.highlight : skin.background));
    SetForegroundColour(toWx(toggled ? skin.highlightText : skin.text));
    Refresh();
}

void Button::SetLabel(const wxString& newLabel) {
    label = newLabel;
    Refresh();
}

void Button::onMouseDown(wxMouseEvent&) {
    if (!state.has(MorvBorderState::ENABLED)) {
        return;
    }
    held = true;
    SetBackgroundColour(toWx(skin.pressed));
    if (!HasCapture()) {
        CaptureMouse();
    }
    Refresh();
}

void Button::onMouseUp(wxMouseEvent& event) {
    if (!held) {
        return;
    }
    letGo();
    if (wxRect(GetSize()).Contains(event.GetPosition())) {
        doClick(event.GetPosition());
    }
}

void Button::onCaptureLost(wxMouseCaptureLostEvent&) {
    letGo();
}

void Button::onButtonPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    draw(dc);
}

void Button::draw(wxDC& dc) const {
    drawBorder(dc);

    const wxBitmap& picture = state.has(MorvBorderState::ENABLED) ? bitmap : disabledBitmap;
    if (picture.IsOk()) {
        dc.DrawBitmap(picture, getInset(), getInset());
    }
    const int pictureWidth = picture.IsOk() ? picture.GetWidth() : 0;

    dc.SetFont(setDefaultFontSize(GetFont(), 1.f));
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : toWx(Palette::GREYED_TEXT));
    const wxSize room = GetSize() - dc.GetTextExtent(label);
    const int lift = scaleByDpi(1) == 1 ? 0 : 2;
    dc.DrawText(label, pictureWidth + (room.x - pictureWidth) / 2, room.y / 2 - lift);
}

int Button::getInset() const {
    return state.has(MorvBorderState::NO_OUTER_FRAME) ? 1 : THICKNESS;
}

void Button::letGo() {
    held = false;
    if (HasCapture()) {
        ReleaseMouse();
    }
    SetBackgroundColour(toWx(toggled ? skin.highlight : skin.background));
    Refresh();
}

} // namespace Tamrix::Wx
