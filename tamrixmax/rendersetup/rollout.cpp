#include "tamrixmax/rendersetup/rollout.h"

#include "tamrixlib/platform/winapi.h"
#include "tamrixmax/rendersetup/widgets.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/ui/tooltips.h"

#include <host/interface.h>
#include <windows/commoncontrols.h>
#include <windows/messages.h>
#include <windows/window.h>

namespace Tamrix::Abstract {

namespace {

TimeValue currentTime() {
    return GetCOREInterface()->GetTime();
}

bool isWidgetMessage(const UINT message) {
    constexpr UINT WIDGET_MESSAGES[] = {WM_COMMAND, CC_SPINNER_CHANGE, CC_COLOR_CHANGE, CC_COLOR_CLOSE,
                                        WM_CUSTEDIT_ENTER};
    return std::ranges::find(WIDGET_MESSAGES, message) != std::end(WIDGET_MESSAGES);
}

} // namespace

Rollout::Rollout(IMaxSettings& settings, const int dialogId, const int rolloutId, const int page, String title)
    : settings(&settings), dialogId(dialogId), rolloutId(rolloutId), page(page), title(std::move(title)) {}

Rollout::~Rollout() {
    widgetsByProperty.clear();
    widgetsByControl.clear();
    owned.clear();
}

void Rollout::onMessage(int, UINT, WPARAM, LPARAM) {}

Widget* Rollout::findWidget(const int propertyKey) const {
    const auto found = widgetsByProperty.find(propertyKey);
    return found == widgetsByProperty.end() ? nullptr : found->second;
}

void Rollout::enable(const PropertyId id, const bool enabled) const {
    if (Widget* const widget = findWidget(id)) {
        widget->setEnabled(enabled);
    }
}

void Rollout::enableControl(const int controlId, const bool enabled) const {
    if (const auto found = widgetsByControl.find(controlId); found != widgetsByControl.end()) {
        found->second->setEnabled(enabled);
    }
}

namespace {

/// Switches the widgets of one rollout.
class WidgetRuleTarget final : public Utils::RuleTarget {
public:
    explicit WidgetRuleTarget(const Rollout& rollout) : rollout(rollout) {}

    void setParamEnabled(const int param, const bool enabled) override { rollout.enable(param, enabled); }
    void setSpinnerPartEnabled(const int param, const Utils::SpinnerPart part, const bool enabled) override {
        if (Widget* const widget = rollout.findWidget(param)) {
            widget->setSpinnerPartEnabled(part, enabled);
        }
    }
    void setDialogItemEnabled(const int controlId, const bool enabled) override {
        rollout.enableControl(controlId, enabled);
    }

private:
    const Rollout& rollout;
};

} // namespace

void Rollout::updateEnableStates() {
    WidgetRuleTarget target(*this);
    Utils::applyEnablingRules(getEnablingRules(), target);
}

int Rollout::freeNegativeKey() const {
    int key = -1;
    while (widgetsByProperty.contains(key)) {
        --key;
    }
    return key;
}

Widget& Rollout::addWidget(std::unique_ptr<Widget> widget, const Stack<int>& propertyKeys, const Stack<int>& controlIds,
                           const String& tooltip) {
    Widget& added = *owned.push(std::move(widget));
    added.updateControl(*settings, currentTime());
    for (const int key : propertyKeys) {
        widgetsByProperty[key] = &added;
    }
    for (const int id : controlIds) {
        widgetsByControl[id] = &added;
        if (!tooltip.isEmpty()) {
            TranslationTable::Callback callback = [this, tooltip, id](const TranslationTable& table) {
                setTooltip(table.getLocalized(tooltip), id);
            };
            TranslationTable::getInstance().registerCallback(callback);
            added.callbackHolders.push(std::move(callback));
        }
    }
    return added;
}

Widget& Rollout::addButton(const int controlId, Command command, const bool rightClickNotify, const String& tooltip) {
    auto button = std::make_unique<Button>(*this, controlId, std::move(command));
    button->getButton().SetRightClickNotify(rightClickNotify);
    return addWidget(std::move(button), {freeNegativeKey()}, {controlId}, tooltip);
}

Widget& Rollout::addCheckbox(const PropertyId id, const int controlId, const String& tooltip) {
    return addWidget(std::make_unique<Checkbox>(id, hwnd, controlId), {id}, {controlId}, tooltip);
}

Widget& Rollout::addColorswatch(const PropertyId id, const int controlId, const String& pickerTitle,
                                const String& tooltip) {
    return addWidget(std::make_unique<Colorswatch>(id, hwnd, controlId, pickerTitle), {id}, {controlId}, tooltip);
}

Widget& Rollout::addComboBox(const PropertyId id, const int controlId, const ArrayView<const ComboItem> items,
                             const String& tooltip, const int offered) {
    return addWidget(std::make_unique<ComboBox>(id, hwnd, controlId, items, offered), {id}, {controlId}, tooltip);
}

Widget& Rollout::addMtlMapButton(const PropertyId id, const int controlId, const int slotKind, const String& tooltip) {
    return addWidget(std::make_unique<MtlMapButton>(id, hwnd, controlId, slotKind), {id}, {controlId}, tooltip);
}

Widget& Rollout::addPickFromSceneButton(const int controlId, const ParamID nodesId, const String& tooltip) {
    return addWidget(std::make_unique<PickFromSceneButton>(*this, controlId, nodesId), {freeNegativeKey()}, {controlId},
                     tooltip);
}

Widget& Rollout::addRadio(const PropertyId id, const ArrayView<const RadioItem> items) {
    Widget& radio = addWidget(std::make_unique<Radio>(id, hwnd, items), {id}, {}, {});
    for (const RadioItem& item : items) {
        widgetsByControl[item.controlId] = &radio;
        if (item.tooltip && *item.tooltip) {
            const String tooltip = item.tooltip;
            const int controlId = item.controlId;
            TranslationTable::Callback callback = [this, tooltip, controlId](const TranslationTable& table) {
                setTooltip(table.getLocalized(tooltip), controlId);
            };
            TranslationTable::getInstance().registerCallback(callback);
            radio.callbackHolders.push(std::move(callback));
        }
    }
    return radio;
}

Widget& Rollout::addSpinner(const PropertyId id, const int editId, const int spinId, const String& tooltip,
                            const float scale, const bool worldUnits, const float step) {
    return addWidget(std::make_unique<Spinner>(id, hwnd, editId, spinId, scale, worldUnits, *settings, step), {id},
                     {editId, spinId}, tooltip);
}

Widget& Rollout::addTextarea(const PropertyId id, const int controlId) {
    return addWidget(std::make_unique<Textarea>(id, GetDlgItem(hwnd, controlId)), {id}, {controlId}, {});
}

Widget& Rollout::addTextedit(const PropertyId id, const int controlId, const String& tooltip) {
    return addWidget(std::make_unique<Textedit>(id, GetDlgItem(hwnd, controlId), *settings), {id}, {controlId},
                     tooltip);
}

Widget& Rollout::addTimeSpinner(const PropertyId id, const int hoursEdit, const int hoursSpin, const int minutesEdit,
                                const int minutesSpin, const int secondsEdit, const int secondsSpin,
                                const String& tooltip) {
    Stack<int> controls;
    for (const auto& [edit, spin] :
         {std::pair{hoursEdit, hoursSpin}, {minutesEdit, minutesSpin}, {secondsEdit, secondsSpin}}) {
        if (edit != 0) {
            controls.push(edit);
            controls.push(spin);
        }
    }
    return addWidget(std::make_unique<TimeSpinner>(id, hwnd, hoursEdit, hoursSpin, minutesEdit, minutesSpin,
                                                   secondsEdit, secondsSpin),
                     {id}, controls, tooltip);
}

void Rollout::setTooltip(const String& text, const int controlId) {
    if (!tooltips) {
        tooltips = std::make_unique<Utils::TooltipManager>(hwnd, WinApi::getMyModuleHandle());
        tooltips->setEnabled(tooltipsEnabled);
    }
    tooltips->addTooltip(controlId, text);
}

const std::map<HWND, Detail::ControlTooltip>& Rollout::getTooltips() const {
    static const std::map<HWND, Detail::ControlTooltip> none;
    return tooltips ? tooltips->getTooltips() : none;
}

void Rollout::setTooltipsEnabled(const bool enabled) {
    if (enabled == tooltipsEnabled) {
        return;
    }
    tooltipsEnabled = enabled;
    if (tooltips) {
        tooltips->setEnabled(enabled);
    }
}

INT_PTR Rollout::dialogProc(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    auto* rollout = reinterpret_cast<Rollout*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_INITDIALOG) {
        rollout = reinterpret_cast<Rollout*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        rollout->hwnd = window;
        rollout->createControls();
        return TRUE;
    }
    if (!rollout) {
        return FALSE;
    }
    const auto dispatch = [&](const UINT routed) {
        const int controlId = LOWORD(wParam);
        if (const auto found = rollout->widgetsByControl.find(controlId); found != rollout->widgetsByControl.end()) {
            Widget& widget = *found->second;
            widget.onMessage(routed, wParam, lParam);
            widget.updateSettings(*rollout->settings, currentTime());
        }
        rollout->onMessage(controlId, routed, wParam, lParam);
    };
    switch (message) {
    case WM_PAINT:
        rollout->onPaint();
        return FALSE;
    case WM_DESTROY:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return TRUE;
    case WM_NOTIFY: {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == LVN_ITEMCHANGED || code == LVN_COLUMNCLICK || code == LVN_ENDLABELEDITW) {
            dispatch(WM_NOTIFY);
        } else if (code == NM_CLICK || code == NM_RETURN) {
            rollout->onMessage(LOWORD(wParam), WM_NOTIFY, wParam, lParam);
        }
        return TRUE;
    }
    default:
        if (isWidgetMessage(message)) {
            dispatch(message);
            return TRUE;
        }
        return FALSE;
    }
}

} // namespace Tamrix::Abstract
