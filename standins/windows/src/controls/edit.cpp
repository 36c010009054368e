#include "standins/windows/src/controls/standardcontrols.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/gui/views.h"

#include <windows/controls.h>
#include <windows/window.h>

#include <wx/textctrl.h>

namespace WindowsStandin {

namespace {

long editStyle(const DWORD style) {
    const long lines = !(style & ES_MULTILINE) ? 0 : wxTE_MULTILINE | (style & ES_AUTOHSCROLL ? wxTE_DONTWRAP : 0);
    return lines | (style & ES_READONLY ? wxTE_READONLY : 0);
}

/// Lines end with CR LF in the window's text and with LF in the widget.
class Edit final : public WidgetView<wxTextCtrl> {
public:
    explicit Edit(const ViewRequest& request)
        : WidgetView(request, new wxTextCtrl(request.parent, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                                             editStyle(request.style))) {}

    void connect() override {
        on(control, wxEVT_TEXT, [this](wxCommandEvent&) {
            wxString typed = control.GetValue();
            typed.Replace("\n", "\r\n");
            content = fromToolkit(typed);
            sendCommand(EN_CHANGE);
        });
        for (const auto& [eventType, notification] :
             {std::pair(wxEVT_SET_FOCUS, EN_SETFOCUS), std::pair(wxEVT_KILL_FOCUS, EN_KILLFOCUS)}) {
            on(control, eventType, [this, notification = notification](wxFocusEvent& event) {
                event.Skip();
                sendCommand(notification);
            });
        }
    }

    std::u16string text() const override { return content; }

    void setText(const std::u16string& text) override {
        content = text;
        wxString shown = toToolkit(text);
        shown.Replace("\r\n", "\n");
        control.ChangeValue(shown);
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        switch (message) {
        case EM_SETSEL:
            control.SetSelection(static_cast<int>(wParam), lParam < 0 ? control.GetLastPosition() : lParam);
            return 0;
        case EM_GETLINECOUNT:
            return std::max(control.GetNumberOfLines(), 1);
        case EM_SETREADONLY:
            control.SetEditable(!wParam);
            setStyleBits(window(), ES_READONLY, wParam != 0);
            return TRUE;
        case WM_VSCROLL:
            if (LOWORD(wParam) == SB_BOTTOM) {
                control.ShowPosition(control.GetLastPosition());
            }
            return 0;
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }

    bool showScrollBar(const bool show) {
        if (control.IsMultiLine()) {
            setStyleBits(window(), WS_VSCROLL, show);
            showVerticalScrollBar(control, show);
        }
        return control.IsMultiLine();
    }

private:
    std::u16string content;
};

} // namespace

std::shared_ptr<View> newEdit(const ViewRequest& request) {
    return std::make_shared<Edit>(request);
}

} // namespace WindowsStandin

BOOL ShowScrollBar(const HWND window, const int bar, const BOOL show) {
    const auto edit = std::dynamic_pointer_cast<WindowsStandin::Edit>(WindowsStandin::viewOf(window));
    return edit && bar == SB_VERT && edit->showScrollBar(show);
}
