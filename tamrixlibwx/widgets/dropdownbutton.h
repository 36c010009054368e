#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlibwx/widgets/button.h"

#include <wx/timer.h>

namespace Tamrix::Wx {

/// A button that opens a column of further ones when it is held. Releasing over one of those runs its action.
class TAMRIXLIBWX_API DropdownButton : public Button {
public:
    enum class Behavior {
        PUSH,
        TOGGLE,
        /// A chosen option changes places with the main button.
        ADOPT,
    };

    /// The three arrays run in parallel, and begin with the main button.
    DropdownButton(wxWindow* parent, const GuiSkin& skin, Array<int> ids, const Array<wxString>& labels,
                   const wxBitmap& bitmap, const wxBitmap& disabledBitmap, Array<Function<void()>> actions,
                   Behavior behavior, bool enabled = true);

    /// Index 0 is the main button.
    void setText(int index, const String& text);

protected:
    void onMouseDown(wxMouseEvent& event) override;
    void onMouseUp(wxMouseEvent& event) override;
    void onCaptureLost(wxMouseCaptureLostEvent& event) override;
    void onButtonPaint(wxPaintEvent& event) override;

private:
    class Option;

    void onHeld(wxTimerEvent& event);
    void onMotion(wxMouseEvent& event);

    /// Null unless the column is open.
    Option* optionAt(const wxPoint& point) const;
    void choose(Option& option);
    void closePopup();

    Stack<Option*> options;
    wxWindow* popup;
    wxTimer holdTimer{this};
    bool adopts;
};

} // namespace Tamrix::Wx
