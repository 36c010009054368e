#include "tamrixlibwx/colorpicker/colorsliderwithspinner.h"

#include "tamrixlibwx/callbacks.h"
#include "tamrixlibwx/colorpicker/colorslider.h"
#include "tamrixlibwx/widgets/spinner.h"

#include <wx/sizer.h>

namespace Tamrix::Wx {

namespace {

const wxSize SLIDER_SIZE(200, 15);
constexpr int SPINNER_WIDTH = 50;
constexpr int GAP = 5;

} // namespace

ColorSliderWithSpinner::ColorSliderWithSpinner(Function<Rgb(float, float)> colorAt, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE) {
    slider = new ColorSlider([this, colorAt](const float position) { return colorAt(position, valueAt(position)); },
                             this, SLIDER_SIZE);
    slider->onChange = [this](const float position) { moveTo(position); };
    slider->onPress = relayTo(onStartEditing);
    slider->onRelease = relayTo(onEndEditing);

    spinner = new Spinner(this, wxID_ANY, SPINNER_WIDTH, minimum, maximum, minimum, 0, 1.f);
    spinner->callOnValueChange([this](const float value) { moveTo(positionOf(value)); });
    spinner->Bind(CUSTSPINNER_START_EDITING, [this](wxActivateEvent&) { callIfSet(onStartEditing); });
    spinner->Bind(CUSTSPINNER_END_EDITING, [this](wxActivateEvent&) { callIfSet(onEndEditing); });

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(slider, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(GAP);
    row->Add(spinner);
    SetSizerAndFit(row);
}

void ColorSliderWithSpinner::setPosition(const float position) {
    slider->setPosition(position);
    spinner->setValue(valueAt(position), false);
}

void ColorSliderWithSpinner::setValueRange(const int newMinimum, const int newMaximum, const int precision,
                                           const float step) {
    minimum = static_cast<float>(newMinimum);
    maximum = static_cast<float>(newMaximum);
    spinner->configure(minimum, maximum, minimum, precision, step, false);
    setPosition(slider->getPosition());
}

void ColorSliderWithSpinner::setPositionValueMap(Map map) {
    positionValueMap = std::move(map);
    setPosition(slider->getPosition());
}

void ColorSliderWithSpinner::clearValue() {
    slider->showMarker(false);
    spinner->setText({});
}

bool ColorSliderWithSpinner::AcceptsFocusFromKeyboard() const {
    return slider && slider->isMarkerVisible();
}

void ColorSliderWithSpinner::moveTo(const float position) {
    slider->showMarker(true);
    setPosition(position);
    callIfSet(onPositionChange, position);
    callIfSet(onValueChange, spinner->getValue());
}

float ColorSliderWithSpinner::valueAt(const float position) const {
    return minimum + (maximum - minimum) * applyMap(position, PositionValueMap::PositionToValue);
}

float ColorSliderWithSpinner::positionOf(const float value) const {
    return maximum > minimum ? applyMap((value - minimum) / (maximum - minimum), PositionValueMap::ValueToPosition)
                             : 0.f;
}

float ColorSliderWithSpinner::applyMap(const float number, const PositionValueMap direction) const {
    return positionValueMap ? positionValueMap(number, direction) : number;
}

} // namespace Tamrix::Wx
