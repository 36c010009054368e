#include "tamrixlibwx/widgets/spinner.h"

#include "tamrixlib/containers/stringutils.h"
#include "tamrixlibwx/displays.h"
#include "tamrixlibwx/dpi.h"
#include "tamrixlibwx/widgets/morvborder.h"
#include "tamrixlibwx/widgets/spinnerarrow.h"
#include "tamrixlibwx/widgets/textcontrol.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <utility>

namespace Tamrix::Wx {

wxDEFINE_EVENT(CUSTSPINNER_END_EDITING, wxActivateEvent);
wxDEFINE_EVENT(CUSTSPINNER_START_EDITING, wxActivateEvent);
wxDEFINE_EVENT(CUSTSPINNER_TEXT_FOCUS_GET, wxFocusEvent);
wxDEFINE_EVENT(CUSTSPINNER_TEXT_FOCUS_LOST, wxFocusEvent);

namespace {

using Look = SpinnerArrow::Look;

constexpr int FIRST_REPEAT_MS = 200;
constexpr int REPEAT_MS = 50;
constexpr float AUTOMATIC_STEP_FRACTION = 0.004f;
constexpr int FIELD_HEIGHT = 14;
/// On screens of twice the standard density and more.
constexpr int DENSE_FIELD_HEIGHT = 16;

std::string toFixed(const float number, const int decimals) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(decimals) << number;
    return stream.str();
}

/// Of the zeros that end the decimals, one stays: "1.50", "2.0".
wxString toDisplay(const std::string& fixed) {
    wxString text = fixed;
    if (text.Replace(".", wxUniChar(int(Utils::decimalPointCharacter()))) > 0) {
        while (text.EndsWith("00")) {
            text.RemoveLast();
        }
    }
    return text;
}

/// The number that the text begins with, written with a point or a comma.
Optional<float> parseNumber(wxString text) {
    text.Replace(",", ".");
    text.Trim(false);
    const std::string digits = (text.StartsWith("+") ? text.Mid(1) : text).utf8_string();
    float number = 0.f;
    const bool parsed = std::from_chars(digits.data(), digits.data() + digits.size(), number).ec == std::errc();
    return parsed && std::isfinite(number) ? Optional<float>(number) : Optional<float>();
}

/// Lets a drag go on for ever: a pointer that runs into the monitor's top or bottom comes back at the other side.
int wrapAroundMonitor(const wxPoint& pointer, const int movedDown) {
    const Bucket monitor = getMonitorRegionByPoint(fromWx(pointer), MonitorRegionType::Geometry);
    if (pointer.y == monitor.min.y && movedDown < 0) {
        return monitor.max.y - 2;
    }
    return pointer.y == monitor.max.y - 1 && movedDown > 0 ? monitor.min.y + 1 : pointer.y;
}

} // namespace

Spinner::Spinner(wxWindow* parent, const int id, const int width, const float minimum, const float maximum,
                 const float value, const int precision, const float step)
    : wxPanel(parent, id), minimum(minimum), maximum(maximum), defaultValue(value), step(step) {
    field = createField(width);
    upArrow = createArrow(wxUP);
    downArrow = createArrow(wxDOWN);

    auto* arrows = new wxBoxSizer(wxVERTICAL);
    arrows->Add(upArrow);
    arrows->Add(downArrow);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field->GetParent(), 0, wxALIGN_CENTER);
    row->Add(arrows);
    SetSizerAndFit(row);

    Bind(wxEVT_TIMER, &Spinner::onRepeat, this);
    Bind(wxEVT_SPINCTRLDOUBLE, [this](wxSpinDoubleEvent& event) {
        event.Skip();
        if (onValueChange) {
            onValueChange(static_cast<float>(event.GetValue()));
        }
    });
    setPrecision(precision, false);
    setValue(defaultValue, false);
}

Spinner::~Spinner() {
    // The field outlives this part of the object, and may lose the focus as it goes.
    field->Unbind(wxEVT_KILL_FOCUS, &Spinner::onFieldBlur, this);
    if (heldArrow && heldArrow->HasCapture()) {
        heldArrow->ReleaseMouse();
    }
}

TextControl* Spinner::createField(const int width) {
    auto* frame = new MorvBorder(this, wxID_ANY, {});
    auto* text = new TextControl(frame, wxID_ANY, {}, wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_NO_VSCROLL, {},
                                 wxSize(width, scaleByDpi(1) >= 2 ? DENSE_FIELD_HEIGHT : FIELD_HEIGHT));
    text->applySkin(GuiSkin());
    frame->setContent(text);
    text->Bind(wxEVT_TEXT_ENTER, &Spinner::onFieldEnter, this);
    text->Bind(wxEVT_SET_FOCUS, &Spinner::onFieldFocus, this);
    text->Bind(wxEVT_KILL_FOCUS, &Spinner::onFieldBlur, this);
    return text;
}

SpinnerArrow* Spinner::createArrow(const wxDirection direction) {
    auto* arrow = new SpinnerArrow(this, direction);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
        arrow->Bind(type, [this, arrow](wxMouseEvent& event) { onPress(*arrow, event); });
    }
    for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        arrow->Bind(type, [this, arrow](wxMouseEvent& event) { onCrossing(*arrow, event); });
    }
    arrow->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { onRelease(); });
    arrow->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) { onRightClick(); });
    arrow->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { onMotion(event); });
    arrow->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { endInteraction(); });
    return arrow;
}

void Spinner::setValue(const float newValue, const bool notify) {
    // The precision may depend on the value.
    value = clampToRange(newValue);
    remainder = 0.f;
    const std::string fixed = toFixed(value, precision());
    value = clampToRange(parseNumber(fixed).valueOr(value));
    valueText = toDisplay(fixed);
    placeholder = {};
    field->SetValue(valueText);
    if (notify) {
        wxSpinDoubleEvent event(wxEVT_SPINCTRLDOUBLE, GetId(), value);
        send(event);
    }
}

void Spinner::configure(const float newMinimum, const float newMaximum, const float newDefault, const int digits,
                        const float newStep, const bool notify) {
    minimum = newMinimum;
    maximum = newMaximum;
    defaultValue = newDefault;
    step = newStep;
    setPrecision(digits, notify);
}

void Spinner::setPrecision(const int digits, const bool notify) {
    setPrecision([digits] { return digits; }, notify);
}

void Spinner::setPrecision(Function<int()> digits, const bool notify) {
    precision = std::move(digits);
    if (std::isfinite(value)) {
        advance(0.f, notify);
    }
}

void Spinner::setText(const String& text) {
    placeholder = toWx(text);
    field->ChangeValue(*placeholder);
}

void Spinner::SetFocus() {
    field->SetFocus();
    field->SelectAll();
}

void Spinner::onPress(SpinnerArrow& arrow, const wxMouseEvent& event) {
    if (heldArrow) {
        return;
    }
    heldArrow = &arrow;
    valueAtPress = value;
    lastPointerY = arrow.ClientToScreen(event.GetPosition()).y;
    arrow.CaptureMouse();
    arrow.setLook(Look::PRESSED);
    repeatTimer.Start(FIRST_REPEAT_MS);
    announceEditing(true);
}

void Spinner::onRelease() {
    if (heldArrow && !dragging) {
        clickStep();
    }
    endInteraction();
}

void Spinner::onRightClick() {
    setValue(dragging ? valueAtPress : defaultValue, true);
    endInteraction();
}

void Spinner::onMotion(const wxMouseEvent& event) {
    repeatTimer.Stop();
    if (!heldArrow) {
        return;
    }
    const wxPoint pointer = heldArrow->ClientToScreen(event.GetPosition());
    if (abandonedY && *abandonedY == pointer.y) {
        return;
    }
    abandonedY = {};
    dragging = true;
    upArrow->setLook(Look::PRESSED);
    downArrow->setLook(Look::PRESSED);

    const int movedDown = pointer.y - lastPointerY;
    lastPointerY = wrapAroundMonitor(pointer, movedDown);
    if (lastPointerY != pointer.y) {
        abandonedY = pointer.y;
        const wxPoint target = heldArrow->ScreenToClient({pointer.x, lastPointerY});
        heldArrow->WarpPointer(target.x, target.y);
    }
    advance(static_cast<float>(-movedDown) * getStep() / static_cast<float>(scaleByDpi(1)), true);
}

void Spinner::onCrossing(SpinnerArrow& arrow, const wxMouseEvent& event) {
    if (!heldArrow) {
        arrow.setLook(event.Entering() ? Look::HOVER : Look::NORMAL);
    }
}

void Spinner::onRepeat(wxTimerEvent&) {
    if (repeatTimer.GetInterval() == FIRST_REPEAT_MS) {
        repeatTimer.Start(REPEAT_MS);
    }
    clickStep();
}

void Spinner::onFieldEnter(wxCommandEvent&) {
    commitText();
    field->SelectAll();
}

void Spinner::onFieldFocus(wxFocusEvent& event) {
    event.Skip();
    wxFocusEvent report(CUSTSPINNER_TEXT_FOCUS_GET, GetId());
    send(report);
}

void Spinner::onFieldBlur(wxFocusEvent& event) {
    event.Skip();
    commitText();
    wxFocusEvent report(CUSTSPINNER_TEXT_FOCUS_LOST, GetId());
    send(report);
}

void Spinner::endInteraction() {
    SpinnerArrow* const arrow = std::exchange(heldArrow, nullptr);
    if (!arrow) {
        return;
    }
    if (arrow->HasCapture()) {
        arrow->ReleaseMouse();
    }
    repeatTimer.Stop();
    dragging = false;
    upArrow->setLook(Look::NORMAL);
    downArrow->setLook(Look::NORMAL);
    announceEditing(false);
}

void Spinner::commitText() {
    if (placeholder && field->GetValue() == *placeholder) {
        return;
    }
    // A bound with more decimals than are shown differs from its own text, which is still no edit.
    const Optional<float> typed =
        field->GetValue() == valueText ? Optional<float>(value) : parseNumber(field->GetValue());
    if (!typed && placeholder) {
        field->ChangeValue(*placeholder);
    } else if (!typed) {
        advance(0.f, false);
    } else if (*typed == value && !placeholder) {
        setValue(value, false);
    } else {
        announceEditing(true);
        setValue(*typed, true);
        announceEditing(false);
    }
}

void Spinner::clickStep() {
    const float size = clickSpeedOverride ? clickSpeedOverride().valueOr(getStep()) : getStep();
    const float sign = heldArrow == upArrow ? 1.f : -1.f;
    const float lastDecimal = 1.f / std::pow(10.f, static_cast<float>(precision()));
    if (size >= lastDecimal) {
        advance(sign * size, true);
    } else {
        setValue(value + sign * lastDecimal, true);
    }
}

void Spinner::advance(const float change, const bool notify) {
    const float exact = clampToRange(value + change + remainder);
    setValue(exact, notify);
    remainder = exact - value;
}

float Spinner::clampToRange(const float number) const {
    return std::max(minimum, std::min(number, maximum));
}

float Spinner::getStep() const {
    return step > 0.f ? step : std::max(std::abs(value), 1.f) * AUTOMATIC_STEP_FRACTION;
}

void Spinner::announceEditing(const bool started) {
    wxActivateEvent event(started ? CUSTSPINNER_START_EDITING : CUSTSPINNER_END_EDITING, started, GetId(),
                          wxActivateEvent::Reason_Unknown);
    send(event);
}

void Spinner::send(wxEvent& event) {
    event.SetEventObject(this);
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    ProcessWindowEvent(event);
}

} // namespace Tamrix::Wx
