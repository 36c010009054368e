#include "tamrixlibwx/dialogs/imagesavesettingsdialog.h"

#include "tamrixlib/ui/fontscale.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/widgets/button.h"
#include "tamrixlibwx/widgets/checkbox.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <bit>

namespace Tamrix::Wx {

namespace {

constexpr int SPACING = 15;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 24;
constexpr int ALPHA_BOX_ID = 40;

constexpr struct {
    SavePixelFormat value;
    const char* label;
} PIXEL_FORMATS[] = {
    {SavePixelFormat::UINT8_RGB, "8-bit sRGB"},
    {SavePixelFormat::UINT16_RGB, "16-bit sRGB"},
    {SavePixelFormat::FLT16_LINEAR_RGB, "16-bit floating-point linear RGB"},
    {SavePixelFormat::FLT32_LINEAR_RGB, "32-bit floating-point linear RGB"},
};

int scaleByFont(const int pixels) {
    return static_cast<int>(Utils::getFontScale() * static_cast<float>(pixels));
}

bool offersPixelFormats(const ImageFormatDescriptor& format) {
    return std::popcount(static_cast<unsigned>(format.savePixelFormats.raw())) > 1;
}

bool keepsAlpha(const ImageFormatDescriptor& format) {
    return format.features.has(ImageFormatFeature::ALPHA);
}

} // namespace

Optional<ImageSaveSettings> ImageSaveSettingsDialog::requestSettingsFromUser(wxWindow* parent, const ImageFormat format,
                                                                             DefaultsProvider* provider) {
    const ImageFormatDescriptor& descriptor = getImageFormatDescriptor(format);
    const bool leavesChoice = offersPixelFormats(descriptor) || keepsAlpha(descriptor);
    if (!descriptor.features.has(ImageFormatFeature::SAVE) || !leavesChoice) {
        return ImageSaveSettings();
    }

    const ImageSaveSettings usual = {descriptor.defaultSavePixelFormat, keepsAlpha(descriptor)};
    ImageSaveSettingsDialog dialog(parent, descriptor, provider ? provider->getDefaults(format).valueOr(usual) : usual);
    if (dialog.ShowModal() != wxID_OK) {
        return {};
    }
    const ImageSaveSettings settings = dialog.getSettings();
    if (provider) {
        provider->setDefaults(format, settings);
    }
    return settings;
}

ImageSaveSettingsDialog::ImageSaveSettingsDialog(wxWindow* parent, const ImageFormatDescriptor& format,
                                                 const ImageSaveSettings& initial)
    : wxDialog(parent, wxID_ANY, toWx(format.description + u" Save Options")), initial(initial) {
    const int spacing = scaleByFont(SPACING);
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (offersPixelFormats(format)) {
        column->Add(createPixelFormatBox(format.savePixelFormats, spacing), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
                    spacing);
    }
    if (keepsAlpha(format)) {
        alphaBox = new CheckBox(this, ALPHA_BOX_ID, u"Include alpha channel");
        alphaBox->setValue(initial.includeAlpha, false);
        column->Add(alphaBox, 0, wxLEFT | wxRIGHT | wxTOP, spacing);
    }
    column->Add(createButtons(spacing), 0, wxALIGN_RIGHT | wxTOP, spacing / 2);

    applySkinRecursive(this, GuiSkin());
    SetSizerAndFit(column);
    CentreOnParent();
    Bind(wxEVT_CHAR_HOOK, &ImageSaveSettingsDialog::onKey, this);
}

wxSizer* ImageSaveSettingsDialog::createPixelFormatBox(const Flags<SavePixelFormat> offered, const int spacing) {
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, "Color format");
    wxStaticBox* const box = sizer->GetStaticBox();
    // GTK always checks one button of a group. This one takes that when the initial format is not on offer.
    (new wxRadioButton(box, wxID_ANY, {}))->Hide();

    sizer->AddSpacer(4 * spacing / 3);
    for (const auto& [value, label] : PIXEL_FORMATS) {
        if (offered.has(value)) {
            auto* button = new wxRadioButton(box, wxID_ANY, label);
            button->SetValue(value == initial.pixelFormat);
            sizer->Add(button, 0, wxLEFT | wxRIGHT | wxBOTTOM, spacing / 2);
            choices.push({value, button});
        }
    }
    sizer->AddSpacer(spacing / 4);
    return sizer;
}

wxSizer* ImageSaveSettingsDialog::createButtons(const int spacing) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxDialog ends itself on the clicks of these two ids.
    const auto add = [&](const int id, const wxString& label, const int margins) {
        auto* button = new Button(this, GuiSkin(), id, label);
        button->SetMinSize({scaleByFont(BUTTON_WIDTH), scaleByFont(BUTTON_HEIGHT)});
        row->Add(button, 0, margins, spacing);
    };
    add(wxID_OK, "OK", wxALL);
    add(wxID_CANCEL, "Cancel", wxRIGHT | wxTOP | wxBOTTOM);
    return row;
}

void ImageSaveSettingsDialog::onKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return EndDialog(wxID_OK);
    case WXK_ESCAPE:
        return EndDialog(wxID_CANCEL);
    default:
        return event.Skip();
    }
}

ImageSaveSettings ImageSaveSettingsDialog::getSettings() const {
    ImageSaveSettings settings = initial;
    for (const Choice& choice : choices) {
        if (choice.button->GetValue()) {
            settings.pixelFormat = choice.value;
        }
    }
    if (alphaBox) {
        settings.includeAlpha = alphaBox->GetValue();
    }
    return settings;
}

} // namespace Tamrix::Wx
