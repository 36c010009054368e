#include "tamrixlibwx/dialogs/messagewindow.h"

#include "tamrixlib/ui/windowutils.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/displays.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/icons.h"
#include "tamrixlibwx/widgets/autosizedbutton.h"
#include "tamrixlibwx/widgets/statictext.h"
#include "tamrixlibwx/windowlookup.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <ranges>

namespace Tamrix::Wx {

namespace {

constexpr int MESSAGE_WIDTH = 450;
constexpr int BUTTON_WIDTH = 75;
constexpr int BUTTON_HEIGHT = 24;

} // namespace

MessageDialog::MessageDialog(const WindowHandle owner, const String& title, const String& message,
                             const MessageDialogIcon icon, Stack<const MessageDialogControl*> givenControls)
    : controls(std::move(givenControls)) {
    if (controls.contains(&MessageDialogButton::CANCEL) && !controls.contains(&MessageDialogControl::FRAME_CLOSE)) {
        controls.push(&MessageDialogControl::FRAME_CLOSE);
    }
    Create(nullptr, wxID_ANY, toWx(title), wxDefaultPosition, wxDefaultSize, getFrameStyle(title));
    if (owner) {
        setOwnerFromNativeHandle(this, owner);
    }
    if (controls.contains(&MessageDialogControl::FRAME_ICON)) {
        setTamrixIcon(this);
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(createMessageRow(message, icon), wxSizerFlags(1).Expand().DoubleBorder());
    addButtons(*column);
    applySkinRecursive(this, GuiSkin());
    SetSizerAndFit(column);
    centreOver(owner);

    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, &MessageDialog::onKey, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { endWith(MessageDialogControl::FRAME_CLOSE); });
}

long MessageDialog::getFrameStyle(const String& title) const {
    const long closeBox = controls.contains(&MessageDialogControl::FRAME_CLOSE) ? wxCLOSE_BOX : 0;
    const long systemMenu = controls.contains(&MessageDialogControl::FRAME_ICON) ? wxSYSTEM_MENU : 0;
    const long caption = closeBox || systemMenu || !title.isEmpty() ? wxCAPTION : 0;
    // Otherwise the toolkit puts a parent of its own choice in the owner's place.
    return closeBox | systemMenu | caption | wxDIALOG_NO_PARENT;
}

wxSizer* MessageDialog::createMessageRow(const String& message, const MessageDialogIcon icon) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (const wxBitmap picture = drawMessageIcon(icon); picture.IsOk()) {
        row->Add(new wxStaticBitmap(this, wxID_ANY, picture), wxSizerFlags().DoubleBorder(wxRIGHT));
    }
    auto* text = new StaticText(this, wxID_ANY, message);
    text->Wrap(scaleByDpi(MESSAGE_WIDTH));
    row->Add(text);
    return row;
}

void MessageDialog::addButtons(wxSizer& column) {
    auto row = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
    for (const MessageDialogControl* control : controls) {
        if (const auto* description = dynamic_cast<const MessageDialogButton*>(control)) {
            auto* button = new AutoSizedButton(this, toWx(description->label), BUTTON_WIDTH, BUTTON_HEIGHT);
            button->onClick = [this, control] { endWith(*control); };
            row->Add(button);
        }
    }
    if (!row->IsEmpty()) {
        column.Add(row.release(), wxSizerFlags().Right().Border());
    }
}

void MessageDialog::centreOver(const WindowHandle owner) {
    const Bucket area =
        owner ? Utils::getScreenRegion(owner) : getMonitorRegionByWindow(this, MonitorRegionType::ClientArea);
    smartPositionWindow(this, (area.min + area.max) / 2 - Pixel(GetSize().x, GetSize().y) / 2);
}

void MessageDialog::onKey(wxKeyEvent& event) {
    // A later control takes a key from an earlier one.
    for (const MessageDialogControl* control : std::views::reverse(controls)) {
        if (control->keys.contains(event.GetKeyCode())) {
            endWith(*control);
            return;
        }
    }
    event.Skip();
}

void MessageDialog::endWith(const MessageDialogControl& control) {
    // Input may still arrive between the first answer and the end of the modal loop.
    if (IsModal()) {
        EndModal(control.id);
    }
}

} // namespace Tamrix::Wx
