#pragma once

#include "tamrixlibwx/api.h"
#include "tamrixlibwx/focus.h"

#include <wx/textctrl.h>

namespace Tamrix::Wx {

/// Plain text to read and select, such as a log. Of the keys it knows only Ctrl+A.
class TAMRIXLIBWX_API TextCtrl : public wxTextCtrl, public Focusable {
public:
    TextCtrl(wxWindow* parent, int id, const wxString& value = {}, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);

    /// Scrolls to the new text, unless the user has selected something or put the caret elsewhere.
    void AppendText(const wxString& text) override;

private:
    void onLeftDown(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onEnter(wxMouseEvent& event);
    void onDoubleClick(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);

    long characterAt(const wxPoint& point) const;

    bool dragging = false;
    long anchor = 0;
};

} // namespace Tamrix::Wx
