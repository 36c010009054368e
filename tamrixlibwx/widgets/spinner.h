#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlibwx/api.h"
#include "tamrixlibwx/focus.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <limits>

namespace Tamrix::Wx {

class SpinnerArrow;
class TextControl;

// These travel up to the parents like command events. The first two enclose every edit with an arrow or by typing.
wxDECLARE_EXPORTED_EVENT(TAMRIXLIBWX_API, CUSTSPINNER_END_EDITING, wxActivateEvent);
wxDECLARE_EXPORTED_EVENT(TAMRIXLIBWX_API, CUSTSPINNER_START_EDITING, wxActivateEvent);
wxDECLARE_EXPORTED_EVENT(TAMRIXLIBWX_API, CUSTSPINNER_TEXT_FOCUS_GET, wxFocusEvent);
wxDECLARE_EXPORTED_EVENT(TAMRIXLIBWX_API, CUSTSPINNER_TEXT_FOCUS_LOST, wxFocusEvent);

/// A number to type, or to change by clicking, holding or dragging an arrow. A right click on an arrow resets it, or
/// cancels a drag. Changes go to the function of `callOnValueChange`, then to the parents as wxEVT_SPINCTRLDOUBLE.
class TAMRIXLIBWX_API Spinner : public wxPanel, public Focusable {
public:
    /// The width is the field's. The step counts per click and per dragged pixel; 0 makes it grow with the value.
    Spinner(wxWindow* parent, int id, int width, float minimum, float maximum, float value, int precision, float step);
    ~Spinner() override;

    float getValue() const { return value; }
    /// The value is clamped, and rounded to the decimals shown.
    void setValue(float newValue, bool notify);

    /// The current value is only brought into the new range.
    void configure(float newMinimum, float newMaximum, float newDefault, int digits, float newStep, bool notify);

    void setPrecision(int digits, bool notify);
    /// The function is asked whenever the value is shown or stepped.
    void setPrecision(Function<int()> digits, bool notify);

    /// Where the function gives a value, that is the step of a click; dragging keeps its own.
    void setClickSpeedOverride(Function<Optional<float>()> speed) { clickSpeedOverride = std::move(speed); }
    void callOnValueChange(Function<void(float)> callback) { onValueChange = std::move(callback); }

    /// Shows this in place of the value until the next change. Any number typed over it is a change.
    void setText(const String& text);
    /// Takes what has been typed as the value, as leaving the field does.
    void commitText();

    void SetFocus() override;

private:
    SpinnerArrow* createArrow(wxDirection direction);
    TextControl* createField(int width);

    void onPress(SpinnerArrow& arrow, const wxMouseEvent& event);
    void onRelease();
    void onRightClick();
    void onMotion(const wxMouseEvent& event);
    void onCrossing(SpinnerArrow& arrow, const wxMouseEvent& event);
    void onRepeat(wxTimerEvent& event);
    void onFieldEnter(wxCommandEvent& event);
    void onFieldFocus(wxFocusEvent& event);
    void onFieldBlur(wxFocusEvent& event);

    void endInteraction();
    void clickStep();
    /// What rounding takes from one change is added to the next.
    void advance(float change, bool notify);
    float clampToRange(float number) const;
    float getStep() const;

    void announceEditing(bool started);
    void send(wxEvent& event);

    SpinnerArrow* upArrow = nullptr;
    SpinnerArrow* downArrow = nullptr;
    TextControl* field = nullptr;

    float minimum;
    float maximum;
    float defaultValue;
    float step;
    Function<int()> precision;
    Function<Optional<float>()> clickSpeedOverride;
    Function<void(float)> onValueChange;

    float value = std::numeric_limits<float>::quiet_NaN();
    float remainder = 0.f;
    /// What `setValue` last put into the field.
    wxString valueText;
    /// What `setText` has put there since.
    Optional<wxString> placeholder;

    SpinnerArrow* heldArrow = nullptr;
    float valueAtPress = 0.f;
    /// On the screen.
    int lastPointerY = 0;
    /// The monitor's edge that the pointer has just been taken from. Motion there may still be on its way.
    Optional<int> abandonedY;
    bool dragging = false;
    wxTimer repeatTimer{this};
};

} // namespace Tamrix::Wx
