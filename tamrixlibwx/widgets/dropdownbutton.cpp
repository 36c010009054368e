#include "tamrixlibwx/widgets/dropdownbutton.h"

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/painting.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <utility>

namespace Tamrix::Wx {

namespace {

constexpr int WIDTH = 73;
constexpr int HEIGHT = 24;
constexpr int HOLD_MS = 150;
constexpr int CORNER_MARK_REACH = 10;
constexpr RgbBytes GREYED_CORNER_MARK = {135, 135, 135};

} // namespace

/// Gets no mouse events of its own, as the main button has the capture.
class DropdownButton::Option final : public Button {
public:
    using Button::Button;
    using Button::setHovered;
};

DropdownButton::DropdownButton(wxWindow* parent, const GuiSkin& skin, const Array<int> ids,
                               const Array<wxString>& labels, const wxBitmap& bitmap, const wxBitmap& disabledBitmap,
                               const Array<Function<void()>> actions, const Behavior behavior, const bool enabled)
    : Button(parent, skin, ids[0], labels[0], bitmap, disabledBitmap, actions[0],
             behavior == Behavior::TOGGLE ? Button::Behavior::TOGGLE : Button::Behavior::PUSH, enabled),
      popup(new wxPopupWindow(this)),
      adopts(behavior == Behavior::ADOPT) {
    const wxSize size = scaleByDpi(wxSize(WIDTH, HEIGHT));
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (int i = 1; i < labels.size(); ++i) {
        auto* option = new Option(popup, skin, ids[i], labels[i], {}, {}, actions[i]);
        option->SetMinSize(size);
        column->Add(option);
        options.push(option);
    }
    popup->SetSizerAndFit(column);
    popup->Layout();

    Bind(wxEVT_TIMER, &DropdownButton::onHeld, this);
    Bind(wxEVT_MOTION, &DropdownButton::onMotion, this);
    SetInitialSize(size);
}

void DropdownButton::setText(const int index, const String& text) {
    Button& button = index == 0 ? static_cast<Button&>(*this) : *options[index - 1];
    button.SetLabel(toWx(text));
}

void DropdownButton::onMouseDown(wxMouseEvent& event) {
    Button::onMouseDown(event);
    if (isHeld()) {
        holdTimer.StartOnce(HOLD_MS);
    }
}

void DropdownButton::onMouseUp(wxMouseEvent& event) {
    if (!isHeld()) {
        return;
    }
    Option* const chosen = optionAt(event.GetPosition());
    closePopup();
    setHovered(false);
    // The mouse is free before any action runs, for that may open a dialog.
    Button::onMouseUp(event);
    if (chosen) {
        choose(*chosen);
    }
}

void DropdownButton::onCaptureLost(wxMouseCaptureLostEvent& event) {
    Button::onCaptureLost(event);
    closePopup();
}

void DropdownButton::onButtonPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    draw(dc);

    const wxSize size = GetSize();
    const wxPoint corner(size.x - THICKNESS, size.y - THICKNESS);
    const int reach = scaleByDpi(CORNER_MARK_REACH);
    const wxPoint mark[] = {corner, {size.x - reach, corner.y}, {corner.x, size.y - reach}};
    const bool isLit = state.hasAll({MorvBorderState::ENABLED, MorvBorderState::HOVER});
    dc.SetBrush(toWx(state.has(MorvBorderState::ENABLED) ? skin.highlight : GREYED_CORNER_MARK));
    dc.SetPen(toWx(isLit ? Palette::HOVER : Palette::INNER_FRAME));
    dc.DrawPolygon(std::size(mark), mark);
}

void DropdownButton::onHeld(wxTimerEvent&) {
    popup->Move(ClientToScreen(wxPoint(0, GetSize().y)), wxSIZE_ALLOW_MINUS_ONE);
    popup->Show(!options.isEmpty());
}

void DropdownButton::onMotion(wxMouseEvent& event) {
    setHovered(wxRect(GetSize()).Contains(event.GetPosition()));
    const Option* const hovered = optionAt(event.GetPosition());
    for (Option* option : options) {
        option->setHovered(option == hovered);
    }
}

DropdownButton::Option* DropdownButton::optionAt(const wxPoint& point) const {
    const wxPoint inPopup = ClientToScreen(point) - popup->GetPosition();
    for (Option* option : options) {
        if (popup->IsShown() && option->GetRect().Contains(inPopup)) {
            return option;
        }
    }
    return nullptr;
}

void DropdownButton::choose(Option& option) {
    const wxWeakRef<wxWindow> stillThere(this);
    if (const Function<void()> action = option.onClick) {
        action();
    }
    if (stillThere && adopts) {
        const wxString formerLabel = GetLabel();
        SetLabel(option.GetLabel());
        option.SetLabel(formerLabel);
        std::swap(onClick, option.onClick);
    }
}

void DropdownButton::closePopup() {
    holdTimer.Stop();
    popup->Hide();
    for (Option* option : options) {
        option->setHovered(false);
    }
}

} // namespace Tamrix::Wx
