#include "standins/windows/src/desktop/scripteduser.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/window/toolkitloop.h"

#include <windows/controlclass.h>
#include <windows/debug.h>
#include <windows/messagebox.h>
#include <windows/session.h>

#include <wx/msgdlg.h>

using namespace WindowsStandin;

namespace {

/// How long another thread waits for the main one, which may itself be waiting for that thread.
constexpr DWORD MAIN_THREAD_PATIENCE_MS = 3000;

long toolkitStyle(const UINT type) {
    constexpr long BUTTONS[] = {wxOK, wxOK | wxCANCEL, wxOK, wxYES_NO | wxCANCEL, wxYES_NO};
    constexpr long ICONS[] = {wxICON_NONE, wxICON_ERROR, wxICON_QUESTION, wxICON_WARNING, wxICON_INFORMATION};
    const UINT buttons = type & MB_TYPEMASK;
    const UINT icon = (type & MB_ICONMASK) >> 4;
    return BUTTONS[buttons < std::size(BUTTONS) ? buttons : 0] | ICONS[icon < std::size(ICONS) ? icon : 0];
}

int show(const MessageBoxRecord& box) {
    wxMessageDialog dialog(topLevelWidgetOf(box.owner), toToolkit(box.text), toToolkit(box.caption),
                           toolkitStyle(box.type));
    switch (dialog.ShowModal()) {
    case wxID_OK:
        return IDOK;
    case wxID_YES:
        return IDYES;
    case wxID_NO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

int ask(const MessageBoxRecord& box) {
    std::optional<int> button = scriptedButton(box);
    if (!button && IsUserInteractive()) {
        toolkitQueue()->call([&] { button = show(box); }, MAIN_THREAD_PATIENCE_MS);
    }
    if (!button) {
        OutputDebugStringW((box.caption + u": " + box.text + u"\n").c_str());
    }
    return button.value_or(IDCANCEL);
}

} // namespace

int MessageBoxW(const HWND owner, const LPCWSTR text, const LPCWSTR caption, const UINT type) {
    const int button = ask({owner, text ? text : u"", caption ? caption : u"Error", type});
    // Closing a box that has no Cancel button counts as its most cautious one.
    if (button == IDCANCEL && (type & MB_TYPEMASK) == MB_OK) {
        return IDOK;
    }
    return button == IDCANCEL && (type & MB_TYPEMASK) == MB_YESNO ? IDNO : button;
}
