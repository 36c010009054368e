#include "standins/windows/src/controls/standardcontrols.h"
#include "standins/windows/src/gui/views.h"

#include <windows/controls.h>
#include <windows/display.h>
#include <windows/window.h>

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

namespace WindowsStandin {

namespace {

class PushButton final : public WidgetView<wxButton> {
public:
    explicit PushButton(const ViewRequest& request)
        : WidgetView(request,
                     new wxButton(request.parent, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT)) {
        if ((request.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            control.SetDefault();
        }
    }

    void connect() override {
        on(control, wxEVT_BUTTON, [this](wxCommandEvent&) { sendCommand(BN_CLICKED); });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        if (message == BM_CLICK && control.IsEnabled()) {
            sendCommand(BN_CLICKED);
        }
        return View::onMessage(message, wParam, lParam);
    }

    SIZE naturalSize() const override {
        constexpr SIZE PADDING = {14, 7};
        const wxSize caption = control.GetTextExtent(control.GetLabelText() + " ");
        return {caption.x + PADDING.cx, caption.y + PADDING.cy};
    }
};

class CheckBox final : public WidgetView<wxCheckBox> {
public:
    explicit CheckBox(const ViewRequest& request)
        : WidgetView(request,
                     new wxCheckBox(request.parent, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, wxCHK_3STATE)) {}

    void connect() override {
        on(control, wxEVT_CHECKBOX, [this](wxCommandEvent&) { sendCommand(BN_CLICKED); });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        static_assert(wxCHK_UNCHECKED == BST_UNCHECKED && wxCHK_CHECKED == BST_CHECKED &&
                      wxCHK_UNDETERMINED == BST_INDETERMINATE);
        switch (message) {
        case BM_GETCHECK:
            return control.Get3StateValue();
        case BM_SETCHECK:
            control.Set3StateValue(wParam <= BST_INDETERMINATE ? wxCheckBoxState(wParam) : wxCHK_CHECKED);
            return 0;
        case BM_CLICK:
            if (control.IsEnabled()) {
                control.Set3StateValue(control.Get3StateValue() == wxCHK_UNCHECKED ? wxCHK_CHECKED : wxCHK_UNCHECKED);
                sendCommand(BN_CLICKED);
            }
            return 0;
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }
};

/// The toolkit's sets always have exactly one button on, and ours need not. So each button forms a set of its own with
/// a hidden partner, which is on while the button is off.
class RadioButton final : public WidgetView<wxRadioButton> {
public:
    explicit RadioButton(const ViewRequest& request)
        : WidgetView(request,
                     new wxRadioButton(request.parent, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP)),
          partner(*new wxRadioButton) {
        partner.Hide();
        partner.Create(request.parent, wxID_ANY, {});
        partner.SetValue(true);
    }

    void connect() override {
        on(control, wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { onClick(); });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        switch (message) {
        case BM_GETCHECK:
            return control.GetValue() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            (wParam == BST_UNCHECKED ? partner : control).SetValue(true);
            return 0;
        case BM_CLICK:
            if (control.IsEnabled()) {
                control.SetValue(true);
                onClick();
            }
            return 0;
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }

private:
    void onClick() {
        for (const HWND sibling : windowsOfSet()) {
            if (sibling != window() && std::dynamic_pointer_cast<RadioButton>(viewOf(sibling))) {
                SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
        sendCommand(BN_CLICKED);
    }

    /// The siblings around this one, from one with the style WS_GROUP up to the next.
    std::vector<HWND> windowsOfSet() const {
        std::vector<HWND> set;
        for (const std::shared_ptr<Window>& sibling : childrenOf(GetParent(window()))) {
            if (sibling->style & WS_GROUP) {
                if (std::ranges::count(set, window()) > 0) {
                    break;
                }
                set.clear();
            }
            set.push_back(sibling->handle);
        }
        return set;
    }

    wxRadioButton& partner;
};

class GroupBox final : public WidgetView<wxStaticBox> {
public:
    explicit GroupBox(const ViewRequest& request)
        : WidgetView(request, new wxStaticBox(request.parent, wxID_ANY, " ")) {}

    SIZE naturalSize() const override {
        const wxSize caption = control.GetTextExtent(control.GetLabelText());
        return {caption.x, caption.y};
    }
};

} // namespace

std::shared_ptr<View> newButton(const ViewRequest& request) {
    switch (request.style & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
        return std::make_shared<CheckBox>(request);
    case BS_AUTORADIOBUTTON:
        return std::make_shared<RadioButton>(request);
    case BS_GROUPBOX:
        return std::make_shared<GroupBox>(request);
    default:
        return std::make_shared<PushButton>(request);
    }
}

} // namespace WindowsStandin
