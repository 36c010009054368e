#include "tamrixlibwx/windowlookup.h"

#include "tamrixlib/containers/stack.h"
#include "tamrixlibwx/conversions.h"

#include <windows/toolkit.h>
#include <windows/window.h>

#include <wx/toplevel.h>

namespace Tamrix::Wx {

WindowHandle getWindowNativeHandle(wxWindow* window) {
    return GetHwndOf(window);
}

wxTopLevelWindow* setOwnerFromNativeHandle(wxTopLevelWindow* window, const WindowHandle owner) {
    SetWindowLongPtrW(getWindowNativeHandle(window), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.get()));
    return window;
}

wxTopLevelWindow* findTopLevelWxWindowForNativeHandle(const WindowHandle handle) {
    return dynamic_cast<wxTopLevelWindow*>(wxFindWinFromHandle(handle));
}

wxWindow* findWindowByNativeHandle(wxWindow* root, const WindowHandle handle) {
    wxWindow* const window = wxFindWinFromHandle(handle);
    for (const wxWindow* ancestor = window; ancestor; ancestor = ancestor->GetParent()) {
        if (ancestor == root) {
            return window;
        }
    }
    return nullptr;
}

wxWindow* findWindowByPosition(wxWindow* root, const Pixel screenPoint, const Flags<FindWindowFlag> flags) {
    wxWindow* found = nullptr;
    Stack<wxWindow*> pending{root};
    while (!pending.isEmpty()) {
        wxWindow* const window = pending.pop();
        const bool isEligible = (window->IsShown() || flags.has(FindWindowFlag::IncludeHidden)) &&
                                (window->IsEnabled() || flags.has(FindWindowFlag::IncludeDisabled));
        if (!isEligible) {
            continue;
        }
        if (window->GetScreenRect().Contains(toWx(screenPoint))) {
            found = window;
        }
        for (wxWindow* child : window->GetChildren()) {
            pending.push(child);
        }
    }
    return found;
}

} // namespace Tamrix::Wx
