#include "tamrixlibwx/curves/curvedialog.h"

#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlibwx/curves/acvfile.h"
#include "tamrixlibwx/curves/curvechoices.h"
#include "tamrixlibwx/curves/curvepanel.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/icons.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixlibwx/widgets/dropdownbutton.h"
#include "tamrixlibwx/widgets/statictext.h"

#include <wx/sizer.h>

namespace Tamrix::Wx {

namespace {

constexpr long STYLE =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN | wxFRAME_NO_TASKBAR;
constexpr int PLOT_SIDE = 256;
constexpr int PANEL_BORDER = 5;
constexpr int PADDING = 25;
constexpr int CELL_GAP = 2;
constexpr int BUTTON_WIDTH = 73;
constexpr int BUTTON_HEIGHT = 24;

constexpr Range<float> EQUALIZED_INPUTS = {0.f, 2.f};
constexpr int EQUALIZING_SEGMENTS = 16;

constexpr const char16_t* FILE_FILTER = u"Photoshop curve files (*.acv)|*.acv";

Button* withButtonSize(Button* button) {
    button->SetMinSize(scaleByDpi(wxSize(BUTTON_WIDTH, BUTTON_HEIGHT)));
    return button;
}

Button* createButton(wxWindow* parent, const GuiSkin& skin, const wxString& label, Function<void()> action,
                     const Button::Behavior behavior = Button::Behavior::PUSH) {
    return withButtonSize(new Button(parent, skin, wxID_ANY, label, {}, {}, std::move(action), behavior));
}

} // namespace

CurveDialog::CurveDialog(wxWindow* parent, const GuiSkin& skin, const String& title, ColorCurve curves,
                         SharedPtr<CurveDialogCallbacks> ownerCallbacks)
    : wxFrame(parent, wxID_ANY, toWx(title), wxDefaultPosition, wxDefaultSize, STYLE),
      callbacks(std::move(ownerCallbacks)) {
    SetBackgroundColour(toWx(skin.background));
    SetForegroundColour(toWx(skin.text));

    const int side = scaleByDpi(PLOT_SIDE) + 2 * CurvePlot::MARGIN;
    panel = new CurvePanel(this, skin, {side, side}, std::move(curves), callbacks);
    const int padding = scaleByDpi(PADDING);
    auto* panelRow = new wxBoxSizer(wxHORIZONTAL);
    panelRow->AddSpacer(padding);
    panelRow->Add(panel, 0, wxALL, PANEL_BORDER);
    panelRow->AddSpacer(padding);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(padding);
    column->Add(createFileButtons(skin), 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(panelRow);
    column->Add(createSettings(skin), 0, wxALIGN_CENTER_HORIZONTAL);
    column->AddSpacer(padding);
    SetSizer(column);
    makePanelFollowSize();
    showInterpolation();

    setTamrixIcon(this);
    callbacks->onWindowCreated(this);
    Move(callbacks->getInitialPosition(this));
    Show();
}

CurveDialog::~CurveDialog() {
    callbacks->onWindowDestroyed(this);
    callbacks->storePosition(GetPosition());
}

void CurveDialog::setCurves(ColorCurve curves) {
    panel->setCurves(std::move(curves));
    showInterpolation();
}

void CurveDialog::updateHistogram() {
    panel->updateHistogram();
}

AutoPtr<ICurvePanelController> CurveDialog::getController() {
    return panel->getController();
}

bool CurveDialog::isPicking() const {
    return pickButton && pickButton->isToggled();
}

wxSizer* CurveDialog::createFileButtons(const GuiSkin& skin) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(createButton(this, skin, "Load", [this] { load(); }), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(createButton(this, skin, "Save", [this] { save(); }), 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxSizer* CurveDialog::createSettings(const GuiSkin& skin) {
    ComboBox* const channelCombo = createChoice<CurveChannel>(
        this, skin, callbacks, {u"Brightness", u"Red", u"Green", u"Blue"}, [this](const CurveChannel channel) {
            panel->setSelectedCurve(channel);
            showInterpolation();
        });
    interpolationCombo = createInterpolationChoice(
        this, skin, callbacks, [this](const CurveInterpolation interpolation) { setInterpolation(interpolation); });
    histogramCombo = createChoice<HistogramType>(this, skin, callbacks, {u"Linear", u"Logarithmic", u"Cumulative"},
                                                 [this](const HistogramType type) { panel->setHistogramType(type); });

    const Flags<CurveDialogFeature> features = callbacks->getFeatures();
    if (features.has(CurveDialogFeature::PICK)) {
        pickButton = createButton(this, skin, "Pick", {}, Button::Behavior::TOGGLE);
    }
    Button* equalizeButton = nullptr;
    if (features.has(CurveDialogFeature::EQUALIZE)) {
        equalizeButton = createButton(this, skin, "Equalize", [this] { equalize(); });
    }

    auto* grid = new wxFlexGridSizer(3, 3, scaleByDpi(wxSize(CELL_GAP, CELL_GAP)));
    const auto addRow = [&](const String& label, ComboBox* combo, Button* button) {
        grid->Add(new StaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(combo, 0, wxALIGN_CENTER_VERTICAL);
        button ? grid->Add(button, 0, wxALIGN_CENTER_VERTICAL) : grid->AddSpacer(0);
    };
    addRow(u"Channel:", channelCombo, createResetButton(skin));
    addRow(u"Interpolation:", interpolationCombo, pickButton);
    addRow(u"Histogram:", histogramCombo, equalizeButton);
    return grid;
}

Button* CurveDialog::createResetButton(const GuiSkin& skin) {
    return withButtonSize(new DropdownButton(this, skin, {wxID_ANY, wxID_ANY}, {"Reset", "Reset All"}, {}, {},
                                             {[this] { reset(); }, [this] { setCurves({}); }},
                                             DropdownButton::Behavior::PUSH));
}

void CurveDialog::makePanelFollowSize() {
    // Client sizes, because the frame's own changes once the window manager has decorated it.
    const wxSize natural = GetSizer()->GetMinSize();
    const wxSize surroundings = natural - panel->GetSize();
    // Any smaller, and the settings would be cut off.
    const int slack = scaleByDpi(PADDING);
    SetMinClientSize(natural - wxSize(slack, slack));
    SetClientSize(natural);
    Layout();

    Bind(wxEVT_SIZE, [this, surroundings](wxSizeEvent&) {
        wxSize size = GetClientSize() - surroundings;
        size.IncTo({1, 1});
        if (size != panel->GetMinSize()) {
            panel->resize(size);
        }
        Layout();
    });
}

void CurveDialog::setInterpolation(const CurveInterpolation interpolation) {
    const CurveChannel channel = panel->getSelectedCurveChannel();
    panel->setCurve(Curve(panel->getCurrentCurves()[channel].points, interpolation), channel, true);
}

void CurveDialog::showInterpolation() {
    const CurveInterpolation interpolation = panel->getCurrentCurves()[panel->getSelectedCurveChannel()].interpolation;
    interpolationCombo->selectId(static_cast<int>(interpolation), false);
}

void CurveDialog::reset() {
    panel->setCurve(Curve(), panel->getSelectedCurveChannel(), true);
    showInterpolation();
}

void CurveDialog::equalize() {
    const int binCount = panel->GetSize().x - 2 * CurvePlot::MARGIN;
    const Histogram histogram = callbacks->getHistogram(EQUALIZED_INPUTS, CurveChannel::Master, binCount);
    panel->setCurve(histogram.computeEqualizingCurve(EQUALIZING_SEGMENTS), CurveChannel::Master, true);
    showInterpolation();
    panel->setHistogramType(HistogramType::CUMULATIVE);
    histogramCombo->selectId(static_cast<int>(HistogramType::CUMULATIVE), false);
}

void CurveDialog::load() {
    const Io::Path path = Utils::filenameOpenDlg(callbacks->getWindowHandle(), u"Select file", FILE_FILTER, {});
    if (path.isEmpty()) {
        return;
    }
    const Expected<ColorCurve> loaded = readAcvFile(path);
    if (!loaded) {
        return showError(u"Cannot load curves from a file.");
    }
    ColorCurve curves = panel->getCurrentCurves();
    using enum CurveChannel;
    for (const CurveChannel channel : {Master, Red, Green, Blue}) {
        curves[channel].points = (*loaded)[channel].points;
    }
    setCurves(std::move(curves));
}

void CurveDialog::save() {
    const Io::Path path =
        Utils::filenameSaveDlg(callbacks->getWindowHandle(), u"Save as", FILE_FILTER, FileSelect::OVERWRITE_PROMPT, {});
    if (!path.isEmpty() && !writeAcvFile(panel->getCurrentCurves(), path)) {
        showError(u"Cannot save curves into a file.");
    }
}

void CurveDialog::showError(const String& message) {
    showMessageDialog(callbacks->getWindowHandle(), u"Tamrix Renderer Error", message, MessageDialogIcon::Error,
                      MessageDialogButton::OK);
}

} // namespace Tamrix::Wx
