#pragma once

#include "tamrixlibwx/colorpicker/colorpicker.h"
#include "tests/support/widgets/widgettest.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace Testing {

/// The controls of a colour picker, found by the order in which Tab reaches them.
class PickerView {
public:
    enum Row { RED, GREEN, BLUE, HUE, SATURATION, VALUE, TEMPERATURE, HEX };

    explicit PickerView(const wxWindow* dialog) : dialog(dialog) {}

    wxWindow* hwbField() const { return dialog->GetChildren()[0]; }
    wxWindow* whitenessSlider() const { return dialog->GetChildren()[1]; }
    wxWindow* slider(const Row row) const { return dialog->GetChildren()[2 + row]->GetChildren()[0]; }
    wxTextCtrl* field(const Row row) const { return findAll<wxTextCtrl>(dialog).at(row); }
    wxChoice* averaging() const { return findAll<wxChoice>(dialog).at(0); }
    wxWindow* pickInverse() const { return averaging()->GetPrevSibling(); }
    wxWindow* pick() const { return pickInverse()->GetPrevSibling(); }
    wxWindow* referencePatch() const { return field(HEX)->GetParent()->GetNextSibling(); }
    wxWindow* newPatch() const { return referencePatch()->GetNextSibling(); }

    std::string text(const Row row) const { return field(row)->GetValue().utf8_string(); }

    /// Every field from top to bottom, with a dash for an empty one.
    std::string texts() const {
        std::string all;
        for (const wxTextCtrl* each : findAll<wxTextCtrl>(dialog)) {
            all += (all.empty() ? "" : " ") + (each->IsEmpty() ? "-" : each->GetValue().utf8_string());
        }
        return all;
    }

    void type(const Row row, const std::string& typed) const {
        click(centerOf(field(row)));
        pressKey("ctrl+a");
        typeText(typed);
    }

    void enter(const Row row, const std::string& typed) const {
        type(row, typed);
        pressKey("Return");
    }

    void press(const wxString& label) const { click(centerOf(findLabelled(dialog, label))); }

private:
    const wxWindow* dialog;
};

} // namespace Testing
