#include "tamrixlibwx/widgets/textcontrol.h"

#include "tamrixlibwx/dpi.h"

namespace Tamrix::Wx {

TextControl::TextControl(wxWindow* parent, const int id, const String& text, const unsigned style,
                         const Flags<TextFlag> flags, const wxSize size)
    : SkinnableMixin(parent, id, toWx(text), wxDefaultPosition, scaleByDpi(size), style), TooltipWindow(this) {
    SetFont(setupStaticTextFont(GetFont(), flags));
}

bool TextControl::SetForegroundColour(const wxColour& colour) {
    enabledColour = colour;
    return showTextColour();
}

// GTK's field cannot be painted over, and is not told when a parent is disabled.
void TextControl::OnInternalIdle() {
    wxTextCtrl::OnInternalIdle();
    if (looksEnabled != IsEnabled()) {
        showTextColour();
    }
}

bool TextControl::showTextColour() {
    looksEnabled = IsEnabled();
    return wxTextCtrl::SetForegroundColour(looksEnabled ? enabledColour : toWx(skin.textDisabled));
}

} // namespace Tamrix::Wx
