#pragma once

#include "tamrixlibwx/messagedialog.h"

#include <wx/dialog.h>

namespace Tamrix::Wx {

/// The window of `showMessageDialog`. `ShowModal` answers the id of the control that ended it.
class MessageDialog final : public wxDialog {
public:
    MessageDialog(WindowHandle owner, const String& title, const String& message, MessageDialogIcon icon,
                  Stack<const MessageDialogControl*> controls);

private:
    long getFrameStyle(const String& title) const;
    wxSizer* createMessageRow(const String& message, MessageDialogIcon icon);
    void addButtons(wxSizer& column);
    void centreOver(WindowHandle owner);

    void onKey(wxKeyEvent& event);
    void endWith(const MessageDialogControl& control);

    Stack<const MessageDialogControl*> controls;
};

} // namespace Tamrix::Wx
