#pragma once

#include "tamrixlibwx/widgets/button.h"

namespace Tamrix::Wx {

/// A push button in the default skin that is always large enough for its label.
class TAMRIXLIBWX_API AutoSizedButton : public Button {
public:
    AutoSizedButton(wxWindow* parent, const wxString& label, int minWidth, int minHeight);

    void SetLabel(const wxString& label) override;
    /// Shows the change at once.
    bool Enable(bool enable = true) override;

private:
    void fitLabel();

    int minWidth;
    int minHeight;
};

} // namespace Tamrix::Wx
