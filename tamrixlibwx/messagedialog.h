#pragma once

// Modal messages in the library's skin:
//
//     Wx::showMessageDialog(owner, u"Tamrix", text, Wx::MessageDialogIcon::Error, Wx::MessageDialogButton::OK);
//
// Any thread may call. Off the main thread, and where nobody sits at a display, the system's message box takes the
// dialog's place; that knows only the four predefined buttons.

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlibwx/api.h"

#include <concepts>

namespace Tamrix {

namespace Wx {

enum class MessageDialogIcon { None, Error, Warning, Information, Question };

/// A button or an option of the frame. Controls are known by their address, and made on the main thread.
class TAMRIXLIBWX_API MessageDialogControl : public Polymorphic {
public:
    /// Has no effect.
    static const MessageDialogControl OUTSIDE_CLOSE;
    /// A close box and the Escape key. A dialog with the Cancel button has it unasked.
    static const MessageDialogControl FRAME_CLOSE;
    /// The system menu and the product's icon.
    static const MessageDialogControl FRAME_ICON;

    explicit MessageDialogControl(Stack<int> keys);
    MessageDialogControl(const MessageDialogControl&) = delete;
    MessageDialogControl& operator=(const MessageDialogControl&) = delete;

    /// Unique in the process; the dialog's result when this control ends it.
    const int id;
    /// The wxWidgets key codes that stand for this control.
    const Stack<int> keys;
};

class TAMRIXLIBWX_API MessageDialogButton : public MessageDialogControl {
public:
    static const MessageDialogButton OK;
    static const MessageDialogButton CANCEL;
    static const MessageDialogButton YES;
    static const MessageDialogButton NO;

    MessageDialogButton(String label, Stack<int> keys);

    const String label;
};

using MessageDialogControls = ArrayView<const MessageDialogControl* const>;

} // namespace Wx

namespace Detail {

/// Answers the id of the control that ended the dialog. The owner may be null.
TAMRIXLIBWX_API int showMessageDialogImpl(WindowHandle owner, const String& title, const String& message,
                                          Wx::MessageDialogIcon icon, Wx::MessageDialogControls controls);

} // namespace Detail

namespace Wx {

template <std::derived_from<MessageDialogControl>... TControls>
int showMessageDialog(const WindowHandle owner, const String& title, const String& message,
                      const MessageDialogIcon icon, const TControls&... controls) {
    const MessageDialogControl* const addresses[] = {&controls...};
    return Tamrix::Detail::showMessageDialogImpl(owner, title, message, icon, addresses);
}

/// True for OK.
TAMRIXLIBWX_API bool showOkCancelDialog(WindowHandle owner, const String& title, const String& message,
                                        MessageDialogIcon icon);

/// True for Yes.
TAMRIXLIBWX_API bool showYesNoDialog(WindowHandle owner, const String& title, const String& message,
                                     MessageDialogIcon icon);

} // namespace Wx

} // namespace Tamrix
