#pragma once

#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/widgets/morvborder.h"
#include "tamrixlibwx/widgets/tooltip.h"

#include <wx/bitmap.h>

namespace Tamrix::Wx {

/// The wxEVT_BUTTON of a Button.
class TAMRIXLIBWX_API ButtonClickEvent : public wxCommandEvent {
public:
    ButtonClickEvent(const int id, const wxPoint& position) : wxCommandEvent(wxEVT_BUTTON, id), position(position) {}

    wxEvent* Clone() const override { return new ButtonClickEvent(*this); }

    /// Within the button.
    wxPoint position;
};

/// A skinned button. Only its height is given: set its width, or use an AutoSizedButton.
class TAMRIXLIBWX_API Button : public MorvBorder, public TooltipWindow {
public:
    enum class Behavior { PUSH, TOGGLE };

    /// Without a valid `disabledBitmap`, the other one serves for both states.
    Button(wxWindow* parent, const GuiSkin& skin, int id, const wxString& label, const wxBitmap& bitmap = {},
           const wxBitmap& disabledBitmap = {}, Function<void()> onClick = {}, Behavior behavior = Behavior::PUSH,
           bool enabled = true, Flags<MorvBorderState> borderState = MorvBorderState::ENABLED);
    ~Button() override;

    /// Toggles, sends a ButtonClickEvent to the parent and runs `onClick`.
    void doClick(wxPoint point);

    void setToggled(bool isOn);
    bool isToggled() const { return toggled; }

    wxString GetLabel() const override { return label; }
    void SetLabel(const wxString& newLabel) override;
    bool AcceptsFocusFromKeyboard() const override { return false; }

    Function<void()> onClick;

protected:
    virtual void onMouseDown(wxMouseEvent& event);
    virtual void onMouseUp(wxMouseEvent& event);
    virtual void onCaptureLost(wxMouseCaptureLostEvent& event);
    virtual void onButtonPaint(wxPaintEvent& event);

    /// What `onButtonPaint` draws, for an override that adds to it.
    void draw(wxDC& dc) const;
    bool isHeld() const { return held; }
    /// How far the frame reaches in from each side.
    int getInset() const;

    const GuiSkin skin;

private:
    void letGo();

    wxString label;
    wxBitmap bitmap;
    wxBitmap disabledBitmap;
    bool held = false;
    bool isToggle;
    bool toggled = false;
};

} // namespace Tamrix::Wx
