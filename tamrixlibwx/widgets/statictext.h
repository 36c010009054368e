#pragma once

#include "tamrixlibwx/fonts.h"
#include "tamrixlibwx/widgets/tooltip.h"

#include <wx/window.h>

namespace Tamrix::Wx {

/// A label that can be wrapped again and again. '&' is an ordinary character.
/// It is no wxStaticText, which on GTK can neither be painted nor clicked.
class TAMRIXLIBWX_API StaticText : public wxWindow, public TooltipWindow {
public:
    /// The style takes wxALIGN_* and wxST_NO_AUTORESIZE.
    StaticText(wxWindow* parent, int id, const String& text, unsigned style = 0, Flags<TextFlag> flags = {},
               wxSize size = wxDefaultSize);

    /// Breaks the label, as it was last set, into lines of at most this width. A negative width unwraps it.
    void Wrap(int width);

    void SetLabel(const wxString& label) override;
    /// With the breaks that `Wrap` has added.
    wxString GetLabel() const override { return shownText; }
    bool SetFont(const wxFont& font) override;

    bool AcceptsFocus() const override { return false; }
    bool ShouldInheritColours() const override { return true; }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    void show(const wxString& text);
    void onPaint(wxPaintEvent& event);

    String unwrappedText;
    wxString shownText;
};

} // namespace Tamrix::Wx
