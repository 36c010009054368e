#include "standins/host/src/ui/controls/edit.h"

#include <host/mainwindow.h>
#include <windows/input.h>

using namespace WindowsStandin;

namespace HostStandin {

Edit::Edit(const ViewRequest& request)
    : CustomControl(request, new wxTextCtrl(request.parent, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                                            wxTE_PROCESS_ENTER)) {}

void Edit::connect() {
    on(control, wxEVT_TEXT, [this](wxCommandEvent&) { hasNewText = true; });
    on(control, wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { enter(); });
    on(control, wxEVT_SET_FOCUS, [](wxFocusEvent& event) {
        event.Skip();
        DisableAccelerators();
    });
    on(control, wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        EnableAccelerators();
        if (hasNewText && hasWindow()) {
            enter();
        }
    });
}

std::optional<LRESULT> Edit::onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN && control.IsEnabled()) {
        enter();
    } else if (message == WM_DESTROY && control.HasFocus()) {
        EnableAccelerators();
    }
    return View::onMessage(message, wParam, lParam);
}

std::u16string Edit::text() const {
    return fromToolkit(control.GetValue());
}

void Edit::setText(const std::u16string& text) {
    control.ChangeValue(toToolkit(text));
    hasNewText = false;
}

void Edit::enter() {
    hasNewText = false;
    SendMessageW(spinner, WM_CUSTEDIT_ENTER, 0, 0);
    notifyParent(WM_CUSTEDIT_ENTER, FALSE);
}

std::shared_ptr<View> newEdit(const ViewRequest& request) {
    return std::make_shared<Edit>(request);
}

} // namespace HostStandin

ICustEdit* GetICustEdit(const HWND window) {
    return HostStandin::acquireControl<HostStandin::Edit>(window);
}
