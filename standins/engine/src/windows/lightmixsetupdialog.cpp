#include <engine/lightmixsetup.h>

#include "tamrixlib/containers/stringutils.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/widgets/button.h"
#include "tamrixlibwx/widgets/checkbox.h"
#include "tamrixlibwx/widgets/combobox.h"
#include "tamrixlibwx/windowlookup.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>

namespace Tamrix {
namespace {

constexpr int SPACING = 10;
constexpr int COMBO_WIDTH = 180;
constexpr int BUTTON_WIDTH = 90;
constexpr int BUTTON_HEIGHT = 24;
constexpr double BYTES_PER_MEGABYTE = 1024. * 1024.;

class LightMixSetupDialog final : public wxDialog {
public:
    LightMixSetupDialog(SharedPtr<ILightMixSetup> setup, const WindowHandle parent)
        : wxDialog(nullptr, wxID_ANY, "LightMix Setup"), setup(std::move(setup)) {
        if (parent) {
            Wx::setOwnerFromNativeHandle(this, parent);
        }
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* groupRow = new wxBoxSizer(wxHORIZONTAL);
        groupRow->Add(new wxStaticText(this, wxID_ANY, "Group lights by:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                      SPACING);
        grouping = new Wx::ComboBox(this, wxID_ANY, COMBO_WIDTH, [this](int) { updateSummary(); });
        Stack<Wx::ComboBox::Item> groupings;
        for (const String& name : this->setup->getGroupingNames()) {
            groupings.push({name, groupings.size()});
        }
        grouping->setData(groupings);
        grouping->selectIndex(0, false);
        groupRow->Add(grouping, 0);
        column->Add(groupRow, 0, wxALL, SPACING);

        hidden = new Wx::CheckBox(this, wxID_ANY, u"Include hidden lights");
        hidden->onChange = [this](bool) { updateSummary(); };
        column->Add(hidden, 0, wxLEFT | wxRIGHT | wxBOTTOM, SPACING);
        denoise = new Wx::CheckBox(this, wxID_ANY, u"Denoise the light select elements");
        denoise->onChange = [this](bool) { updateSummary(); };
        column->Add(denoise, 0, wxLEFT | wxRIGHT | wxBOTTOM, SPACING);

        summary = new wxStaticText(this, wxID_ANY, "");
        column->Add(summary, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, SPACING);
        if (this->setup->hasLightSelectElements()) {
            column->Add(new wxStaticText(this, wxID_ANY, "The scene's light select elements will be replaced."), 0,
                        wxLEFT | wxRIGHT | wxBOTTOM, SPACING);
        }

        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        for (const auto& [id, label] : {std::pair{wxID_OK, "Create"}, std::pair{wxID_CANCEL, "Cancel"}}) {
            auto* button = new Wx::Button(this, GuiSkin(), id, label);
            button->SetMinSize({BUTTON_WIDTH, BUTTON_HEIGHT});
            buttons->Add(button, 0, wxLEFT, SPACING);
        }
        column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, SPACING);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == wxID_OK) {
                this->setup->apply(getMode(), getFlags());
            }
            EndModal(event.GetId());
        });

        updateSummary();
        Wx::applySkinRecursive(this, GuiSkin());
        SetSizerAndFit(column);
        CentreOnParent();
    }

private:
    int getMode() const { return grouping->getSelectedId().valueOr(0); }
    int getFlags() const {
        return (hidden->GetValue() ? LightMixFlag::HIDDEN_LIGHTS : 0) |
               (denoise->GetValue() ? LightMixFlag::DENOISE : 0);
    }

    void updateSummary() {
        const int elements = setup->getGroupCount(getMode(), getFlags());
        const double megabytes = double(setup->getMemoryPerElement(getFlags())) * elements / BYTES_PER_MEGABYTE;
        char size[32];
        std::snprintf(size, sizeof(size), "%.1f", megabytes);
        summary->SetLabel(
            Wx::toWx(toStr(elements) + u" light select elements, " + String::fromUtf8(size) + u" MB of memory"));
    }

    SharedPtr<ILightMixSetup> setup;
    Wx::ComboBox* grouping;
    Wx::CheckBox* hidden;
    Wx::CheckBox* denoise;
    wxStaticText* summary;
};

} // namespace

bool launchLightMixSetupDialog(SharedPtr<ILightMixSetup> setup, const WindowHandle parent) {
    LightMixSetupDialog dialog(std::move(setup), parent);
    return dialog.ShowModal() == wxID_OK;
}

} // namespace Tamrix
