#include "tamrixlibwx/messagedialog.h"

#include "tamrixlib/thread/mainthread.h"
#include "tamrixlibwx/dialogs/messagewindow.h"
#include "tamrixlibwx/tamrixlibwx.h"

#include <windows/messagebox.h>
#include <windows/session.h>

#include <wx/defs.h>

namespace Tamrix {

using Wx::MessageDialogButton;
using Wx::MessageDialogControl;
using Wx::MessageDialogControls;
using Wx::MessageDialogIcon;

namespace {

/// Above every id of wxWidgets' own.
constinit int nextControlId = 15999;

UINT nativeIcon(const MessageDialogIcon icon) {
    switch (icon) {
    case MessageDialogIcon::None:
        return 0;
    case MessageDialogIcon::Error:
        return MB_ICONERROR;
    case MessageDialogIcon::Warning:
        return MB_ICONWARNING;
    case MessageDialogIcon::Information:
        return MB_ICONINFORMATION;
    case MessageDialogIcon::Question:
        return MB_ICONQUESTION;
    }
    TAMRIX_STOP();
}

UINT nativeButtons(const MessageDialogControls controls) {
    const bool hasCancel = controls.contains(&MessageDialogButton::CANCEL);
    if (controls.contains(&MessageDialogButton::YES) && controls.contains(&MessageDialogButton::NO)) {
        return hasCancel ? MB_YESNOCANCEL : MB_YESNO;
    }
    return hasCancel ? MB_OKCANCEL : MB_OK;
}

int showNativeMessageDialog(const WindowHandle owner, const String& message, const String& title,
                            const MessageDialogIcon icon, const MessageDialogControls controls) {
    switch (MessageBoxW(owner, message.cStr(), title.cStr(), nativeIcon(icon) | nativeButtons(controls))) {
    case IDOK:
        return MessageDialogButton::OK.id;
    case IDCANCEL:
        return MessageDialogButton::CANCEL.id;
    case IDYES:
        return MessageDialogButton::YES.id;
    case IDNO:
        return MessageDialogButton::NO.id;
    default:
        TAMRIX_STOP();
    }
}

} // namespace

// The order of these definitions gives the ids.
const MessageDialogControl MessageDialogControl::OUTSIDE_CLOSE{Stack<int>{}};
const MessageDialogControl MessageDialogControl::FRAME_CLOSE{Stack<int>{WXK_ESCAPE}};
const MessageDialogControl MessageDialogControl::FRAME_ICON{Stack<int>{}};
const MessageDialogButton MessageDialogButton::OK{u"OK", {WXK_RETURN, WXK_NUMPAD_ENTER}};
const MessageDialogButton MessageDialogButton::CANCEL{u"Cancel", {}};
const MessageDialogButton MessageDialogButton::YES{u"Yes", {'Y'}};
const MessageDialogButton MessageDialogButton::NO{u"No", {'N'}};

MessageDialogControl::MessageDialogControl(Stack<int> keys) : id(nextControlId++), keys(std::move(keys)) {}

MessageDialogButton::MessageDialogButton(String label, Stack<int> keys)
    : MessageDialogControl(std::move(keys)), label(std::move(label)) {}

int Detail::showMessageDialogImpl(const WindowHandle owner, const String& title, const String& message,
                                  const MessageDialogIcon icon, const MessageDialogControls controls) {
    String text = message;
    text.replaceAll(u"\t", u"    ");
    if (!Utils::isMainThread() || !LibWx::canShowWindows() || !IsUserInteractive()) {
        return showNativeMessageDialog(owner, text, title, icon, controls);
    }
    Stack<const MessageDialogControl*> withIcon;
    withIcon.pushAll(controls);
    withIcon.push(&MessageDialogControl::FRAME_ICON);
    return Wx::MessageDialog(owner, title, text, icon, std::move(withIcon)).ShowModal();
}

bool Wx::showOkCancelDialog(const WindowHandle owner, const String& title, const String& message,
                            const MessageDialogIcon icon) {
    return showMessageDialog(owner, title, message, icon, MessageDialogButton::OK, MessageDialogButton::CANCEL) ==
           MessageDialogButton::OK.id;
}

bool Wx::showYesNoDialog(const WindowHandle owner, const String& title, const String& message,
                         const MessageDialogIcon icon) {
    return showMessageDialog(owner, title, message, icon, MessageDialogButton::YES, MessageDialogButton::NO) ==
           MessageDialogButton::YES.id;
}

} // namespace Tamrix
