#include "standins/host/src/ui/controls/edit.h"
#include "standins/host/src/ui/controls/numbertext.h"

#include <host/animation.h>
#include <host/control.h>
#include <host/interface.h>
#include <windows/input.h>

#include <cmath>

using namespace WindowsStandin;

namespace HostStandin {

namespace {

/// The frame of a spinner whose value has a key at the current time.
const wxColour KEY_FRAME{220, 30, 30};

class Spinner final : public CustomControl<ISpinnerControl> {
public:
    explicit Spinner(const ViewRequest& request) : CustomControl(request, newPaintedWidget(request.parent)) {
        control.DisableFocusFromKeyboard();
    }

    void connect() override {
        on(control, wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
        onPress([this](wxMouseEvent& event) { beginDrag(event.GetY()); });
        on(control, wxEVT_MOTION, [this](wxMouseEvent& event) { continueDrag(event.GetY()); });
        on(control, wxEVT_LEFT_UP, [this](wxMouseEvent&) { endDrag(true); });
        on(control, wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { endDrag(false); });
        on(control, wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) { onRightClick(event.ControlDown()); });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        if (message == WM_CUSTEDIT_ENTER) {
            takeTypedText();
        } else if (message == WM_KEYDOWN) {
            SendMessageW(edit, message, wParam, lParam);
        } else if (message == WM_RBUTTONDOWN && control.IsEnabled()) {
            onRightClick(wParam & MK_CONTROL);
        } else if (message == WM_ENABLE) {
            // The field keeps its own state: a rollout may grey the arrows alone.
            redraw();
        }
        return View::onMessage(message, wParam, lParam);
    }

    /// The text, like the keys, is the field's.
    std::u16string text() const override { return textOf(edit).str(); }
    void setText(const std::u16string& text) override { SetWindowTextW(edit, text.c_str()); }
    SIZE naturalSize() const override { return {CONTROL_HEIGHT / 2, CONTROL_HEIGHT}; }

    void SetTooltip(const bool on, const MCHAR* text) override {
        CustomControl::SetTooltip(on, text);
        setTooltip(edit, on ? text : u"");
    }

    void LinkToEdit(const HWND field, const EditSpinnerType editType) override {
        edit = field;
        type = editType;
        if (const std::shared_ptr<Edit> linked = controlOf<Edit>(edit)) {
            linked->spinner = window();
        }
        showUnlessBeingTyped();
    }

    float GetFVal() override { return static_cast<float>(value); }
    int GetIVal() override { return static_cast<int>(std::clamp<double>(std::round(value), INT_MIN, INT_MAX)); }
    void SetValue(const float newValue, const BOOL notify) override { set(newValue, notify); }
    void SetValue(const int newValue, const BOOL notify) override { set(newValue, notify); }
    void SetLimits(const float from, const float to, const BOOL limit) override { setLimits(from, to, limit); }
    void SetLimits(const int from, const int to, const BOOL limit) override { setLimits(from, to, limit); }
    void SetResetValue(const float newValue) override { resetValue = newValue; }
    void SetResetValue(const int newValue) override { resetValue = newValue; }
    void SetScale(const float step) override { scale = step; }
    void SetAutoScale(const BOOL on) override { scalesItself = on; }
    BOOL IsIndeterminate() override { return isIndeterminate; }
    void SetKeyBrackets(const BOOL on) override { setShown(hasKey, on != FALSE); }

    void UpdateEnableState(Animatable* const anim, const int subNum) override {
        auto* const controller = anim && subNum >= 0 ? dynamic_cast<Control*>(anim->SubAnim(subNum)) : nullptr;
        SetKeyBrackets(controller && controller->IsKeyAtTime(GetCOREInterface()->GetTime()));
    }

    void SetIndeterminate(const BOOL on) override {
        isIndeterminate = on;
        showUnlessBeingTyped();
    }

private:
    struct Drag {
        double valueBefore;
        /// After the step of the click that began it.
        double firstValue;
        int firstY;
        double step;
    };

    double limited(const double wanted) const {
        const double least = isPositive(type) ? std::max(low, 0.) : low;
        return std::max(least, std::min(isWhole(type) ? std::round(wanted) : wanted, high));
    }

    void set(const double wanted, const bool notify) {
        const double former = std::exchange(value, limited(wanted));
        isIndeterminate = false;
        value == former ? showUnlessBeingTyped() : show();
        if (notify) {
            notifyParent(CC_SPINNER_CHANGE, drag.has_value());
        }
    }

    void setLimits(const double from, const double to, const bool limitsValue) {
        low = from;
        high = to;
        if (limitsValue && limited(value) != value) {
            value = limited(value);
            show();
        }
    }

    MSTR shownText() const { return isIndeterminate ? MSTR() : formatNumber(value, type); }
    void show() const { SetWindowTextW(edit, shownText()); }

    void showUnlessBeingTyped() const {
        if (const std::shared_ptr<Edit> linked = controlOf<Edit>(edit); !linked || !linked->isBeingTyped()) {
            show();
        }
    }

    void takeTypedText() {
        // The shown text is rounded, so entering it as it stands must not touch the value.
        const MSTR typed = textOf(edit);
        if (const std::optional<double> number = parseNumber(typed, type); number && typed != shownText()) {
            set(*number, true);
        }
        show();
    }

    double stepSize() const {
        if (type == EDITTYPE_TIME) {
            return GetTicksPerFrame();
        }
        const double hundredth = std::pow(10., std::floor(std::log10(std::max(std::abs(value), 1.))) - 2.);
        const double step = scalesItself ? hundredth : scale;
        return isWhole(type) ? std::max(std::round(step), 1.) : step;
    }

    void beginDrag(const int y) {
        if (drag) {
            return;
        }
        // Enters what was typed into any field.
        control.SetFocus();
        control.CaptureMouse();
        const double step = stepSize();
        drag = {value, limited(y < control.GetClientSize().y / 2 ? value + step : value - step), y, step};
        notifyParent(CC_SPINNER_BUTTONDOWN, FALSE);
        continueDrag(y);
    }

    void continueDrag(const int y) {
        if (drag) {
            const double wanted = limited(drag->firstValue + (drag->firstY - y) * drag->step);
            if (wanted != value || isIndeterminate) {
                set(wanted, true);
            }
        }
    }

    void endDrag(const bool accept) {
        if (control.HasCapture()) {
            control.ReleaseMouse();
        }
        if (drag && !accept) {
            set(drag->valueBefore, true);
        }
        if (std::exchange(drag, std::nullopt)) {
            notifyParent(CC_SPINNER_BUTTONUP, accept);
        }
    }

    void onRightClick(const bool withControl) { drag ? endDrag(false) : set(withControl ? resetValue : 0., true); }

    void paint() const {
        wxPaintDC context(&control);
        const wxRect area = control.GetClientRect();
        context.SetPen(hasKey ? KEY_FRAME : frameColor(control));
        context.SetBrush(faceColor(Shade::FIELD));
        context.DrawRectangle(area);

        const int x = area.width / 2;
        const int y = area.height / 2;
        context.SetPen(inkColor(control));
        context.SetBrush(inkColor(control));
        for (const auto& [base, tip] : {std::pair(y - 3, y - 5), std::pair(y + 2, y + 4)}) {
            const wxPoint arrow[] = {{x - 2, base}, {x + 2, base}, {x, tip}};
            context.DrawPolygon(3, arrow);
        }
    }

    HWND edit = nullptr;
    EditSpinnerType type = EDITTYPE_FLOAT;
    /// Doubles hold every int and every float exactly.
    double value = 0.;
    double low = std::numeric_limits<float>::lowest();
    double high = std::numeric_limits<float>::max();
    double resetValue = 0.;
    double scale = 1.;
    bool scalesItself = false;
    bool isIndeterminate = false;
    bool hasKey = false;
    std::optional<Drag> drag;
};

} // namespace

std::shared_ptr<View> newSpinner(const ViewRequest& request) {
    return std::make_shared<Spinner>(request);
}

} // namespace HostStandin

ISpinnerControl* GetISpinner(const HWND window) {
    return HostStandin::acquireControl<HostStandin::Spinner>(window);
}
