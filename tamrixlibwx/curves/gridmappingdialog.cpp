#include "tamrixlibwx/curves/gridmappingdialog.h"

#include "tamrixlibwx/curves/curvechoices.h"
#include "tamrixlibwx/curves/curvepanel.h"
#include "tamrixlibwx/curves/customgradient.h"
#include "tamrixlibwx/curves/gradientcontrol.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/widgets/button.h"
#include "tamrixlibwx/widgets/spinner.h"
#include "tamrixlibwx/widgets/statictext.h"

#include <wx/sizer.h>

#include <algorithm>
#include <utility>

namespace Tamrix::Wx {

namespace {

constexpr RgbBytes TEXT_COLOR = {218, 218, 193};
constexpr int CONTENT_WIDTH = 400;
constexpr int GRADIENT_HEIGHT = 30;
constexpr int SPACING = 5;
constexpr int SPINNER_WIDTH = 50;
constexpr int AUTO_SCALE_WIDTH = 70;
constexpr int BUTTON_WIDTH = 120;
constexpr int BUTTON_HEIGHT = 24;

constexpr std::int64_t CURVE_REPORT_DELAY_MS = 200;

constexpr float MIN_SCALING = 0.000001f;
constexpr int SCALING_DECIMALS = 3;

constexpr const char16_t* SCALING_TOOLTIP =
    u"In order to properly map channel values to colors, the channel values should be in [0,1] range. The values "
    u"outside of this range will have constant value (equal to the first or the last color in the gradient). One "
    u"should therefore scale the channel values first so they fit in [0,1]. After they are mapped to colors they are "
    u"scaled back.";
constexpr const char16_t* AUTO_SCALE_TOOLTIP =
    u"Automatically computes scaling of channel values, such that all channel values fit into [0,1] after scaling and "
    u"can be properly mapped by the color gradient.";
constexpr const char16_t* RESET_TOOLTIP =
    u"Resets the channel mapping controls to the state in which they were when this dialog was opened.";

} // namespace

/// There is no image behind this curve, and so no histogram and no colour to pick.
class GridMappingDialog::CurveCallbacksImpl final : public CurvePanelCallbacks {
public:
    explicit CurveCallbacksImpl(GridMappingDialog& dialog) : dialog(dialog) {}

    Histogram getHistogram(const Range<float>&, CurveChannel, int) override { return {}; }
    Optional<std::int64_t> getHistogramRefreshInterval() override { return {}; }
    Optional<Rgb> getPickedColor(wxPoint) override { return {}; }
    std::int64_t getCurveChangeDelay() override { return CURVE_REPORT_DELAY_MS; }

    void onCurveChanged(CurveChannel, Curve curve) override {
        dialog.mapping.curve = std::move(curve);
        dialog.report();
    }

private:
    GridMappingDialog& dialog;
};

GridMappingDialog::GridMappingDialog(wxWindow* parent, const String& title, const GridMapping& mapping,
                                     const GridMapping& resetMapping,
                                     SharedPtr<GridMappingDialogCallbacks> ownerCallbacks, const wxPoint position)
    : wxDialog(parent, wxID_ANY, toWx(title), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      skin{.text = TEXT_COLOR},
      initialMapping(mapping),
      resetMapping(resetMapping),
      callbacks(std::move(ownerCallbacks)) {
    SetForegroundColour(toWx(skin.text));
    SetBackgroundColour(toWx(skin.background));

    const int spacing = scaleByDpi(SPACING);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(createGradient(), 0, wxEXPAND);
    curvePanel = new CurvePanel(this, skin, {CONTENT_WIDTH, CONTENT_WIDTH}, {}, makeShared<CurveCallbacksImpl>(*this));
    column->Add(curvePanel, 0, wxEXPAND | wxTOP, spacing);
    column->Add(createSettings(), 0, wxEXPAND | wxTOP, spacing);
    column->Add(createBottomButtons(), 0, wxEXPAND | wxTOP, spacing);
    // A larger font or display scale widens the other rows, and the plot has to stay in line with the gradient.
    curvePanel->resize({column->GetMinSize().x, CONTENT_WIDTH});
    auto* border = new wxBoxSizer(wxVERTICAL);
    border->Add(column, 0, wxALL, spacing);
    SetSizerAndFit(border);
    // GTK ignores the position that a dialog is created with.
    Move(position);
    setCurrentMapping(mapping);

    Bind(wxEVT_CLOSE_WINDOW, &GridMappingDialog::onClose, this);
    Bind(CUSTSPINNER_TEXT_FOCUS_GET, [this](wxFocusEvent&) { setTextFocused(!closed); });
    Bind(CUSTSPINNER_TEXT_FOCUS_LOST, [this](wxFocusEvent&) { setTextFocused(false); });
    callbacks->onWindowCreated(this);
    Show();
}

GridMappingDialog::~GridMappingDialog() {
    closed = true;
    setTextFocused(false);
    callbacks->onWindowDestroyed(this);
    // Their functions use the members.
    DestroyChildren();
}

void GridMappingDialog::setCurrentMapping(const GridMapping& newMapping) {
    mapping = newMapping;
    scalingSpinner->setValue(mapping.inputScaling, false);
    if (gradientControl) {
        gradientControl->setGradient(mapping.gradient);
    }
    curvePanel->setCurve(mapping.curve, CurveChannel::Master, false);
    interpolationCombo->selectId(static_cast<int>(mapping.curve.interpolation), false);
    Refresh();
}

wxWindow* GridMappingDialog::createGradient() {
    const wxSize size(CONTENT_WIDTH, GRADIENT_HEIGHT);
    if (callbacks->usesCustomGradient()) {
        const auto colorAt = [this](const float position) {
            return callbacks->getGradientColor(position, mapping.inputScaling);
        };
        return new CustomGradient(this, colorAt, size);
    }
    gradientControl = new GradientControl(this, size, 0.f, 1.f);
    gradientControl->setOnChangeCallback([this](const ColorGradient& gradient) {
        mapping.gradient = gradient;
        report();
    });
    return gradientControl;
}

wxSizer* GridMappingDialog::createSettings() {
    interpolationCombo = createInterpolationChoice(
        this, skin, callbacks, [this](const CurveInterpolation interpolation) { setInterpolation(interpolation); });

    auto* scalingLabel = new StaticText(this, wxID_ANY, u"Input scaling:");
    scalingLabel->setTooltip(SCALING_TOOLTIP);
    scalingSpinner = new Spinner(this, wxID_ANY, SPINNER_WIDTH, MIN_SCALING, std::numeric_limits<float>::infinity(),
                                 1.f, SCALING_DECIMALS, 0.f);
    scalingSpinner->callOnValueChange([this](const float scaling) { setInputScaling(scaling); });

    Button* const autoScaleButton = createButton("Auto-scale", AUTO_SCALE_WIDTH, [this] { autoScale(); });
    autoScaleButton->Enable(callbacks->canAutoScale());
    autoScaleButton->setTooltip(AUTO_SCALE_TOOLTIP);

    const wxSizerFlags centered = wxSizerFlags().CenterVertical();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new StaticText(this, wxID_ANY, u"Interpolation:"), centered);
    row->Add(interpolationCombo, centered);
    row->Add(scaleByDpi(SPACING), 0, 1);
    row->Add(scalingLabel, centered);
    row->Add(scalingSpinner, centered);
    row->Add(autoScaleButton, centered);
    return row;
}

wxSizer* GridMappingDialog::createBottomButtons() {
    Button* const resetButton = createButton("Reset", BUTTON_WIDTH, [this] { reset(); });
    resetButton->setTooltip(RESET_TOOLTIP);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(resetButton);
    row->AddStretchSpacer();
    row->Add(createButton("OK", BUTTON_WIDTH, [this] { closeWith(wxOK); }));
    row->Add(createButton("Cancel", BUTTON_WIDTH, [this] { closeWith(wxCANCEL); }));
    return row;
}

Button* GridMappingDialog::createButton(const wxString& label, const int width, Function<void()> action) {
    auto* button = new Button(this, skin, wxID_ANY, label, {}, {}, std::move(action));
    button->SetMinSize(scaleByDpi(wxSize(width, BUTTON_HEIGHT)));
    return button;
}

void GridMappingDialog::setInterpolation(const CurveInterpolation interpolation) {
    // The panel's points may be newer than the mapping's.
    mapping.curve = Curve(curvePanel->getCurrentCurves()[CurveChannel::Master].points, interpolation);
    curvePanel->setCurve(mapping.curve, CurveChannel::Master, false);
    report();
}

void GridMappingDialog::setInputScaling(const float scaling) {
    mapping.inputScaling = scaling;
    Refresh();
    report();
}

void GridMappingDialog::autoScale() {
    const float scaling = std::max(MIN_SCALING, callbacks->computeAutoScale());
    // The spinner only shows it: its few decimals would lose the scaling of a channel with large values.
    scalingSpinner->setValue(scaling, false);
    setInputScaling(scaling);
}

void GridMappingDialog::reset() {
    setCurrentMapping(resetMapping);
    report();
}

void GridMappingDialog::report() {
    if (!closed) {
        callbacks->onMappingChanged(mapping);
    }
}

void GridMappingDialog::setTextFocused(const bool isFocused) {
    if (std::exchange(textFocused, isFocused) != isFocused) {
        isFocused ? callbacks->onTextFocusGet() : callbacks->onTextFocusLost();
    }
}

void GridMappingDialog::closeWith(const int returnCode) {
    SetReturnCode(returnCode);
    Close(true);
}

void GridMappingDialog::onClose(wxCloseEvent& event) {
    event.Skip();
    if (closed) {
        return;
    }
    if (GetReturnCode() == wxCANCEL) {
        mapping = initialMapping;
        report();
    } else {
        scalingSpinner->commitText();
        curvePanel->reportPendingChanges();
    }
    closed = true;
    setTextFocused(false);
    callbacks->storePosition(GetPosition());
    Destroy();
}

} // namespace Tamrix::Wx
