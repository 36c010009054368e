#include "standins/host/src/ui/windowhelp.h"

#include <windows/controlclass.h>
#include <windows/display.h>
#include <windows/input.h>
#include <windows/menus.h>
#include <windows/toolkit.h>
#include <windows/window.h>

#include <wx/window.h>

namespace HostStandin {

MSTR textOf(const HWND window) {
    std::u16string text(GetWindowTextLengthW(window), u'\0');
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

void setTooltip(const HWND window, const MSTR& text) {
    if (wxWindow* widget = wxFindWinFromHandle(window)) {
        text.isNull() ? widget->UnsetToolTip() : widget->SetToolTip(WindowsStandin::toToolkit(text.str()));
    }
}

std::optional<int> chooseFromMenu(const HWND owner, const std::initializer_list<const MCHAR*> labels) {
    const HMENU menu = CreatePopupMenu();
    UINT_PTR command = 0;
    for (const MCHAR* label : labels) {
        AppendMenuW(menu, MF_STRING, ++command, label);
    }
    POINT cursor = {};
    GetCursorPos(&cursor);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, cursor.x, cursor.y, 0, owner, nullptr);
    DestroyMenu(menu);
    return chosen > 0 ? std::optional(chosen - 1) : std::nullopt;
}

void* attachedObject(const HWND window, const UINT message, const LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
    } else if (message == WM_CREATE) {
        void* object = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    return reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace HostStandin
