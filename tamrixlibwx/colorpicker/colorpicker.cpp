#include "tamrixlibwx/colorpicker/colorpicker.h"

#include "tamrixlibwx/callbacks.h"
#include "tamrixlibwx/colorpicker/colordisplay.h"
#include "tamrixlibwx/colorpicker/colorslider.h"
#include "tamrixlibwx/colorpicker/colorsliderwithspinner.h"
#include "tamrixlibwx/colorpicker/eyedropperbutton.h"
#include "tamrixlibwx/colorpicker/hexcoloredit.h"
#include "tamrixlibwx/colorpicker/hwbslice.h"
#include "tamrixlibwx/colorpicker/tooltips.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/fonts.h"
#include "tamrixlibwx/icons.h"
#include "tamrixlibwx/widgets/checkbox.h"
#include "tamrixlibwx/widgets/spinner.h"

#include <windows/toolkitstyle.h>

#include <wx/choice.h>
#include <wx/radiobut.h>

#include <cmath>

namespace Tamrix::Wx {

namespace {

using Direction = ColorSliderWithSpinner::PositionValueMap;

struct RangeFormat {
    const char* label;
    int maximum;
    int precision;
    float step;
};

/// By the value of a Range.
constexpr RangeFormat RANGE_FORMATS[] = {{"0-255", 255, 0, 1.f}, {"0-1", 1, 3, 0.001f}, {"0-100%", 100, 1, 0.1f}};

struct Averaging {
    int radius;
    const char* label;
};

constexpr Averaging eyeDropperAveragingTable[] = {
    {0, "Point Sample"},     {1, "3 by 3 Average"},    {2, "5 by 5 Average"},
    {5, "11 by 11 Average"}, {15, "31 by 31 Average"},
};

constexpr int HUE = 0;
/// What the far end of each row stands for.
constexpr Hsv HSV_SCALE(FULL_HUE, 1.f, 1.f);

constexpr int LOWEST_KELVIN = 1700;
constexpr int HIGHEST_KELVIN = 15000;

const wxSize FIELD_SIZE(214, 214);
const wxSize WHITENESS_SLIDER_SIZE(23, 194);
const wxSize HEX_FIELD_SIZE(60, 16);
const wxSize PATCH_SIZE(20, 40);

AutoPtr<ColorPicker::IGlobalStateAccessor> globalState;

float gammaCurve(const float number, const Direction direction) {
    return direction == Direction::PositionToValue ? decodeChannel(number) : encodeChannel(number);
}

/// Gives the low temperatures, where the colour changes fastest, more of the slider.
float temperatureCurve(const float number, const Direction direction) {
    return direction == Direction::PositionToValue ? number * number : std::sqrt(number);
}

template <typename TColor>
TColor replaced(TColor color, const int component, const float value) {
    color[component] = value;
    return color;
}

long getFrameStyle(const wxWindow* parent) {
    // A picker without a parent gets a native owner, in whose place the toolkit would put a parent of its own choice.
    return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | (parent ? 0 : wxDIALOG_NO_PARENT);
}

} // namespace

void ColorPicker::setGlobalStateAccessor(AutoPtr<IGlobalStateAccessor>&& accessor) {
    globalState = std::move(accessor);
}

ColorPicker::ColorPicker(wxWindow* parent, const String& title, const wxPoint position, const Rgb& color,
                         const DialogType type)
    : wxDialog(parent, wxID_ANY, toWx(title), wxDefaultPosition, wxDefaultSize, getFrameStyle(parent)) {
    SetForegroundColour(toWx(SKIN.text));
    SetBackgroundColour(toWx(SKIN.background));
    SetFont(setDefaultFontSize(GetFont(), 1.f));
    UseCompactControls(*this);

    // Tab goes through the controls in this order.
    createField();
    createRgbRows();
    createHsvRows();
    createTemperatureRow();
    createEyeDroppers();
    createOptions();
    createHexField();
    referencePatch = new ColorDisplay(this, PATCH_SIZE, Rgb::BLACK);
    newPatch = new ColorDisplay(this, PATCH_SIZE, Rgb::BLACK);
    layOut(type);
    // GTK centres a dialog on its parent whatever position it is created with, but not once it has been moved.
    if (position != wxDefaultPosition) {
        Move(position);
    }

    setSpace(globalState ? globalState->loadSpace() : Space::sRGB);
    setRange(globalState ? globalState->loadRange() : Range::Byte);
    setReferenceColor(color);
    SetReturnCode(wxCANCEL);

    Bind(wxEVT_CLOSE_WINDOW, &ColorPicker::onCloseWindow, this);
    Bind(CUSTSPINNER_TEXT_FOCUS_GET, [this](wxFocusEvent&) { callIfSet(onTextFocusGet); });
    Bind(CUSTSPINNER_TEXT_FOCUS_LOST, [this](wxFocusEvent&) { callIfSet(onTextFocusLost); });
}

ColorPicker::~ColorPicker() {
    // The controls refer to our members, and would still hear from the toolkit while the base class takes them down.
    DestroyChildren();
}

void ColorPicker::createField() {
    const auto setHwb = [this](const Hwb& hwb) {
        temperatureRow->clearValue();
        change(ColorModel::from(hwb));
    };
    const auto withWhiteness = [this](const float whiteness) { return Hwb{current.hwb.h, whiteness, current.hwb.b}; };

    field = new HwbSlice(this, FIELD_SIZE);
    field->onPick = [this, setHwb](const float hue, const float blackness) { setHwb({hue, current.hwb.w, blackness}); };

    whitenessSlider = new ColorSlider([=](const float position) { return hwbToRgb(withWhiteness(position)); }, this,
                                      WHITENESS_SLIDER_SIZE);
    whitenessSlider->onChange = [=](const float position) { setHwb(withWhiteness(position)); };

    field->onPress = whitenessSlider->onPress = relayTo(onStartEditing);
    field->onRelease = whitenessSlider->onRelease = relayTo(onEndEditing);
}

void ColorPicker::createRgbRows() {
    for (int i = 0; i < rgbRows.size(); ++i) {
        rgbRows[i] = createRow([this, i](const float position, float) { return replaced(current.rgb, i, position); });
        rgbRows[i]->onPositionChange = [this, i](const float position) {
            temperatureRow->clearValue();
            change(ColorModel::from(replaced(current.rgb, i, position)));
        };
    }
}

void ColorPicker::createHsvRows() {
    for (int i = 0; i < hsvRows.size(); ++i) {
        hsvRows[i] = createRow([this, i](const float position, float) {
            // The hues are shown pure, or a grey would leave nothing to choose by.
            return replaced(i == HUE ? Hsv(0.f, 1.f, 1.f) : current.hsv, i, position * HSV_SCALE[i]).toRgb();
        });
        hsvRows[i]->onPositionChange = [this, i](const float position) {
            if (i != HUE) {
                temperatureRow->clearValue();
            }
            change(ColorModel::from(replaced(current.hsv, i, position * HSV_SCALE[i])));
        };
    }
}

void ColorPicker::createTemperatureRow() {
    temperatureRow = createRow([](float, const float kelvin) { return temperatureDisplayColor(kelvin); });
    temperatureRow->setPositionValueMap(temperatureCurve);
    temperatureRow->setValueRange(LOWEST_KELVIN, HIGHEST_KELVIN, 0, 1.f);
    temperatureRow->clearValue();
    temperatureRow->onValueChange = [this](const float kelvin) {
        change(ColorModel::from(temperatureDisplayColor(kelvin)));
    };
}

ColorSliderWithSpinner* ColorPicker::createRow(Function<Rgb(float, float)> colorAt) {
    auto* row = new ColorSliderWithSpinner(std::move(colorAt), this);
    row->onStartEditing = relayTo(onStartEditing);
    row->onEndEditing = relayTo(onEndEditing);
    return row;
}

void ColorPicker::createEyeDroppers() {
    const auto create = [this](const EyeDropperIcon icon, const String& tooltip) {
        auto* button = new EyeDropperButton(this, drawEyeDropperIcon(icon));
        applySkinRecursive(button, SKIN);
        button->setTooltip(tooltip);
        button->onPickStart = relayTo(onStartEditing);
        button->onPickEnd = relayTo(onEndEditing);
        return button;
    };
    pickButton = create(EyeDropperIcon::PLAIN, PickerTooltip::PICK);
    pickButton->onPick = [this](const Rgb& sample) { change(ColorModel::from(sample)); };
    pickInverseButton = create(EyeDropperIcon::INVERTED, PickerTooltip::PICK_INVERSE);
    pickInverseButton->onPick = [this](const Rgb& sample) { change(ColorModel::from(neutralizingTint(sample))); };

    averagingChoice = new wxChoice(this, wxID_ANY);
    for (const Averaging& averaging : eyeDropperAveragingTable) {
        averagingChoice->Append(averaging.label);
    }
    averagingChoice->SetSelection(0);
    averagingChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        setEyeDropperAveragingRadius(eyeDropperAveragingTable[event.GetSelection()].radius);
    });
}

void ColorPicker::createOptions() {
    srgbCheckBox = new CheckBox(this, wxID_ANY, u"sRGB");
    srgbCheckBox->onChange = [this](const bool checked) { setSpace(checked ? Space::sRGB : Space::Linear); };
    new Tooltip(srgbCheckBox, PickerTooltip::SPACE);

    for (int i = 0; i < rangeButtons.size(); ++i) {
        rangeButtons[i] = new wxRadioButton(this, wxID_ANY, RANGE_FORMATS[i].label, wxDefaultPosition, wxDefaultSize,
                                            i == 0 ? wxRB_GROUP : 0);
        rangeButtons[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { setRange(static_cast<Range>(i)); });
        new Tooltip(rangeButtons[i], PickerTooltip::RANGE);
    }
}

void ColorPicker::createHexField() {
    hexField = new HexColorEdit(this, GuiSkin(), HEX_FIELD_SIZE);
    hexField->onColorEntered = [this](const Rgb& color) { changeInOneStep(color); };
    hexField->onFocusGet = relayTo(onTextFocusGet);
    hexField->onFocusLost = relayTo(onTextFocusLost);
}

void ColorPicker::setColor(const Rgb& color) {
    current = ColorModel::from(color);
    updateControls();
}

void ColorPicker::setReferenceColor(const Rgb& color) {
    referencePatch->setColor(color);
    setColor(color);
}

void ColorPicker::setRange(const Range newRange) {
    const int index = static_cast<int>(newRange);
    TAMRIX_CHECK(index >= 0 && index < rangeButtons.size());
    range = newRange;
    rangeButtons[index]->SetValue(true);
    const RangeFormat& format = RANGE_FORMATS[index];
    for (const Rows& rows : {rgbRows, hsvRows}) {
        for (ColorSliderWithSpinner* row : rows) {
            row->setValueRange(0, format.maximum, format.precision, format.step);
        }
    }
}

void ColorPicker::setSpace(const Space newSpace) {
    TAMRIX_CHECK(newSpace == Space::Linear || newSpace == Space::sRGB);
    space = newSpace;
    srgbCheckBox->setValue(space == Space::sRGB, false);
    for (ColorSliderWithSpinner* row : rgbRows) {
        row->setPositionValueMap(space == Space::Linear ? gammaCurve : ColorSliderWithSpinner::Map());
    }
}

void ColorPicker::setEyeDropperAveragingRadius(const int radius) {
    int row = std::size(eyeDropperAveragingTable) - 1;
    while (row > 0 && eyeDropperAveragingTable[row].radius > radius) {
        --row;
    }
    pickButton->averagingRadius = pickInverseButton->averagingRadius = eyeDropperAveragingTable[row].radius;
    averagingChoice->SetSelection(row);
}

int ColorPicker::getEyeDropperAveragingRadius() const {
    return pickButton->averagingRadius;
}

void ColorPicker::change(const ColorModel& changed) {
    current = changed;
    updateControls();
    callIfSet(onColorChange, changed.rgb);
}

void ColorPicker::changeInOneStep(const Rgb& color) {
    callIfSet(onStartEditing);
    change(ColorModel::from(color));
    callIfSet(onEndEditing);
}

void ColorPicker::updateControls() {
    for (int i = 0; i < rgbRows.size(); ++i) {
        rgbRows[i]->setPosition(current.rgb[i]);
        hsvRows[i]->setPosition(current.hsv[i] / HSV_SCALE[i]);
    }
    field->setMarker(current.hwb.h, current.hwb.b);
    whitenessSlider->setPosition(current.hwb.w);
    hexField->showColor(current.rgb);
    newPatch->setColor(current.rgb);
    // At once, because the owner's answer to a change may take long enough to starve the painting.
    Update();
}

void ColorPicker::commitTyping() {
    newPatch->SetFocus();
}

void ColorPicker::accept() {
    commitTyping();
    callIfSet(onAccept, current.rgb);
}

void ColorPicker::closeWith(const int reason) {
    SetReturnCode(reason);
    Close();
}

void ColorPicker::onCloseWindow(wxCloseEvent& event) {
    // Left to the hiding of the window, a half-typed number would be reported after the cancellation.
    commitTyping();
    const bool isAccepted = GetReturnCode() == wxOK;
    SetReturnCode(wxCANCEL);
    if (!isAccepted) {
        callIfSet(onColorChange, referencePatch->getColor());
        callIfSet(onCancel);
    }
    callIfSet(onClose);
    if (globalState) {
        globalState->storeSpace(space);
        globalState->storeRange(range);
    }
    event.Skip();
}

} // namespace Tamrix::Wx
