// The colour picker's labels and buttons, and where everything goes.

#include "tamrixlibwx/colorpicker/colordisplay.h"
#include "tamrixlibwx/colorpicker/colorpicker.h"
#include "tamrixlibwx/colorpicker/colorslider.h"
#include "tamrixlibwx/colorpicker/colorsliderwithspinner.h"
#include "tamrixlibwx/colorpicker/eyedropperbutton.h"
#include "tamrixlibwx/colorpicker/hexcoloredit.h"
#include "tamrixlibwx/colorpicker/hwbslice.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/widgets/button.h"
#include "tamrixlibwx/widgets/checkbox.h"
#include "tamrixlibwx/widgets/statictext.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace Tamrix::Wx {

namespace {

constexpr int GAP = 5;
constexpr int ROW_GAP = 1;
constexpr int GROUP_GAP = 4;
constexpr int PATCH_GAP = 10;
constexpr int TOOL_GAP = 3;
/// How far the label of the narrow whiteness slider may reach into the columns beside it.
constexpr int LABEL_OVERHANG = 20;

constexpr int BUTTON_HEIGHT = 24;
constexpr int BUTTON_WIDTH = 120;
constexpr int RESET_WIDTH = 40;

} // namespace

void ColorPicker::layOut(const DialogType type) {
    const auto label = [this](const String& text) { return new StaticText(this, wxID_ANY, text, wxALIGN_CENTER); };
    auto* grid = new wxFlexGridSizer(4, scaleByDpi(wxSize(GAP, GAP)));

    grid->AddSpacer(0);
    grid->Add(label(u"Hue"), wxSizerFlags().Center());
    grid->Add(label(u"Whiteness"), 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, -scaleByDpi(LABEL_OVERHANG));
    grid->Add(layOutOptions(), wxSizerFlags().Right());

    StaticText* const blackness = label(u"B\nl\na\nc\nk\nn\ne\ns\ns");
    grid->Add(blackness, wxSizerFlags().CenterVertical());
    // Not stretched: its picture has one size.
    grid->Add(field);
    grid->Add(whitenessSlider, wxSizerFlags().Expand());
    grid->Add(layOutValues(), wxSizerFlags().Expand());

    // No row of the grid: the tools are wider than the field, and would push the whiteness slider away from it.
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->AddSpacer(blackness->GetBestSize().x + scaleByDpi(GAP));
    bottom->Add(layOutTools(), wxSizerFlags().CenterVertical());
    bottom->AddStretchSpacer();
    bottom->Add(layOutConfirmation(type), wxSizerFlags().CenterVertical());

    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(grid, 0, wxALL, scaleByDpi(GAP));
    frame->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, scaleByDpi(GAP));
    SetSizerAndFit(frame);
}

wxSizer* ColorPicker::layOutValues() {
    auto* grid = new wxFlexGridSizer(2, scaleByDpi(wxSize(GAP, ROW_GAP)));
    const auto addRow = [&](const String& label, wxWindow* control) {
        grid->Add(new StaticText(this, wxID_ANY, label), wxSizerFlags().Right().CenterVertical());
        grid->Add(control);
    };
    const auto addGap = [&](const int height) {
        grid->AddSpacer(0);
        grid->AddSpacer(scaleByDpi(height));
    };

    addRow(u"Red:", rgbRows[0]);
    addRow(u"Green:", rgbRows[1]);
    addRow(u"Blue:", rgbRows[2]);
    addGap(GROUP_GAP);
    addRow(u"Hue:", hsvRows[0]);
    addRow(u"Sat:", hsvRows[1]);
    addRow(u"Value:", hsvRows[2]);
    addGap(GROUP_GAP);
    addRow(u"Temp. [K]:", temperatureRow);
    addRow(u"Hex color:", hexField);
    addGap(PATCH_GAP);

    auto* patches = new wxBoxSizer(wxHORIZONTAL);
    patches->Add(referencePatch, wxSizerFlags(1).Expand());
    patches->Add(newPatch, wxSizerFlags(1).Expand());
    grid->AddSpacer(0);
    grid->Add(patches, wxSizerFlags().Expand());
    return grid;
}

wxSizer* ColorPicker::layOutTools() {
    const wxSizerFlags spaced = wxSizerFlags().CenterVertical().Border(wxRIGHT, scaleByDpi(TOOL_GAP));
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    tools->Add(pickButton, spaced);
    tools->Add(pickInverseButton, spaced);
    tools->Add(averagingChoice, spaced);
    tools->Add(createButton("Reset", RESET_WIDTH, [this] { changeInOneStep(referencePatch->getColor()); }),
               wxSizerFlags().CenterVertical());
    return tools;
}

wxSizer* ColorPicker::layOutOptions() {
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(srgbCheckBox, wxSizerFlags().CenterVertical());
    for (wxRadioButton* button : rangeButtons) {
        options->Add(button, wxSizerFlags().CenterVertical().Border(wxLEFT, scaleByDpi(GAP)));
    }
    return options;
}

wxSizer* ColorPicker::layOutConfirmation(const DialogType type) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (type == DialogType::AddColor) {
        buttons->Add(createButton("Add color", BUTTON_WIDTH, [this] { accept(); }));
    } else {
        buttons->Add(createButton("OK", BUTTON_WIDTH, [this] {
            accept();
            closeWith(wxOK);
        }));
    }
    buttons->Add(createButton("Cancel", BUTTON_WIDTH, [this] { closeWith(wxCANCEL); }));
    return buttons;
}

wxWindow* ColorPicker::createButton(const wxString& label, const int width, Function<void()> onClick) {
    auto* button = new Button(this, SKIN, wxID_ANY, label, {}, {}, std::move(onClick));
    button->SetMinSize(scaleByDpi(wxSize(width, BUTTON_HEIGHT)));
    return button;
}

} // namespace Tamrix::Wx
