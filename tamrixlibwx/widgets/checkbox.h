#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/api.h"
#include "tamrixlibwx/focus.h"

#include <wx/window.h>

namespace Tamrix::Wx {

/// A check box in the library's frame. It reports a change to `onChange`, then as wxEVT_CHECKBOX.
/// It is no wxCheckBox, which on GTK cannot be painted.
class TAMRIXLIBWX_API CheckBox : public wxWindow, public Focusable {
public:
    CheckBox(wxWindow* parent, int id, const String& label, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, bool enabled = true);

    bool GetValue() const { return checked; }
    void setValue(bool value, bool notify);

    wxString GetLabel() const override { return label; }
    void SetLabel(const wxString& newLabel) override;
    /// The font keeps the library's size.
    bool SetFont(const wxFont& font) override;
    bool ShouldInheritColours() const override { return true; }

    Function<void(bool)> onChange;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void onFocusChange(wxFocusEvent& event);
    void onPaint(wxPaintEvent& event);

    wxString label;
    bool checked = false;
    bool mousePressed = false;
    bool spacePressed = false;
    bool tabPressed = false;
    /// Noted at the press, because Shift is often let go first.
    bool shiftWithTab = false;
};

} // namespace Tamrix::Wx
