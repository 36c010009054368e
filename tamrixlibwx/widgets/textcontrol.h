#pragma once

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/fonts.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/widgets/tooltip.h"

#include <wx/textctrl.h>

namespace Tamrix::Wx {

/// Makes a control of wxWidgets take a skin.
template <typename TWindow>
class TAMRIXLIBWX_API SkinnableMixin : public TWindow, public ISkinnable {
public:
    using TWindow::TWindow;

    void applySkin(const GuiSkin& newSkin) override {
        skin = newSkin;
        this->SetBackgroundColour(toWx(skin.background));
        this->SetForegroundColour(toWx(skin.text));
    }

protected:
    GuiSkin skin;
};

/// An edit field in the library's font. While it is disabled its text has the skin's colour for that.
class TAMRIXLIBWX_API TextControl : public SkinnableMixin<wxTextCtrl>, public TooltipWindow {
public:
    TextControl(wxWindow* parent, int id, const String& text, unsigned style = 0, Flags<TextFlag> flags = {},
                wxSize size = wxDefaultSize);

    /// Sets the colour of the enabled text.
    bool SetForegroundColour(const wxColour& colour) override;
    bool AcceptsFocusFromKeyboard() const override { return !HasFlag(wxTE_READONLY); }
    void OnInternalIdle() override;

private:
    bool showTextColour();

    wxColour enabledColour;
    bool looksEnabled = true;
};

} // namespace Tamrix::Wx
