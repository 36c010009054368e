#include "tamrixlibwx/focus.h"

#include <wx/window.h>

namespace Tamrix::Wx {

namespace {

wxWindow* neighborOf(const wxWindow* window, const MoveFocusDirection direction) {
    const wxWindowList& siblings = window->GetParent()->GetChildren();
    if (direction == MoveFocusDirection::Forward) {
        return window == siblings.back() ? siblings.front() : window->GetNextSibling();
    }
    return window == siblings.front() ? siblings.back() : window->GetPrevSibling();
}

} // namespace

void moveFocus(wxWindow* from, const MoveFocusDirection direction) {
    if (!from->GetParent()) {
        return;
    }
    wxWindow* candidate = neighborOf(from, direction);
    do {
        if (candidate->IsFocusable() && dynamic_cast<Focusable*>(candidate)) {
            candidate->SetFocus();
            return;
        }
        candidate = neighborOf(candidate, direction);
    } while (candidate != from);
}

void tabAwayFrom(wxWindow* control, const bool withShift) {
    moveFocus(control, withShift ? MoveFocusDirection::Backward : MoveFocusDirection::Forward);
    if (control->HasFocus()) {
        control->Navigate(withShift ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    }
}

} // namespace Tamrix::Wx
