#include "tamrixmax/dialogs/maxdialog.h"

#include "tamrixlib/utility/translationtable.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/rendersetup/widgets.h"
#include "tamrixmaxshared/ui/tooltips.h"

#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/dialogs.h>
#include <windows/display.h>

namespace Tamrix {

MaxDialog::MaxDialog(const HWND owner, const bool modeless, const int dialogId, IMaxSettings& settings,
                     Optional<Pixel>* const position)
    : owner(owner), modeless(modeless ? 1 : 0), dialogId(dialogId), position(position), settings(&settings) {}

MaxDialog::~MaxDialog() {
    if (modeless && hwnd) {
        savePosition();
        const HWND window = hwnd;
        hwnd = nullptr;
        DestroyWindow(window);
    }
    tooltipTexts.clear();
    tooltips = nullptr;
    widgetsByControl.clear();
    widgetsByProperty.clear();
    widgets.clear();
}

void MaxDialog::show() {
    const HINSTANCE module = MaxEnvironment::getModule();
    const HWND parent = GetCOREInterface()->GetMAXHWnd();
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    if (!modeless) {
        result = DialogBoxParamW(module, MAKEINTRESOURCE(dialogId), parent, dialogProc, self);
        return;
    }
    if (!created) {
        hwnd = CreateDialogParamW(module, MAKEINTRESOURCE(dialogId), parent, dialogProc, self);
        initDialog();
    }
    ShowWindow(hwnd, SW_SHOW);
}

void MaxDialog::close(const bool accepted) {
    if (!modeless) {
        EndDialog(hwnd, accepted ? 1 : 0);
        created = false;
    } else {
        ShowWindow(hwnd, SW_HIDE);
    }
}

void MaxDialog::initDialog() {
    if (!position->hasValue()) {
        RECT corner = {};
        GetWindowRect(owner, &corner);
        *position = Pixel(corner.left + 10, corner.top + 30);
    }
    SetWindowPos(hwnd, nullptr, (*position)->x, (*position)->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    tooltips = makeAuto<Utils::TooltipManager>(hwnd, MaxEnvironment::getModule());
    tooltips->setEnabled(true);
    createControls();
    created = true;
}

void MaxDialog::destroyWidgets() {
    widgetsByControl.clear();
    widgetsByProperty.clear();
    widgets.clear();
    tooltips = nullptr;
    created = false;
}

INT_PTR MaxDialog::dialogProc(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    MaxDialog* dialog = nullptr;
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<MaxDialog*>(lParam);
        dialog->hwnd = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
    } else {
        dialog = reinterpret_cast<MaxDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!dialog) {
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG:
        if (!dialog->modeless) {
            dialog->initDialog();
        }
        break;
    case WM_COMMAND:
        if (Abstract::Widget* const widget = dialog->findWidget(LOWORD(wParam))) {
            widget->onMessage(WM_COMMAND, wParam, lParam);
        }
        dialog->onCommand(wParam, lParam);
        break;
    case WM_CLOSE:
        dialog->onClose();
        break;
    case WM_DESTROY:
        if (dialog->hwnd) {
            dialog->savePosition();
        }
        // A modeless window that goes with its parent takes its controls along, so its widgets go too.
        dialog->destroyWidgets();
        dialog->hwnd = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return FALSE;
}

Abstract::Widget* MaxDialog::findWidget(const int controlId) const {
    const auto found = widgetsByControl.find(controlId);
    return found == widgetsByControl.end() ? nullptr : found->second;
}

template <class T>
T& MaxDialog::registerWidget(AutoPtr<T> widget, const std::initializer_list<int> controlIds,
                             const Optional<std::int16_t> propertyId) {
    T& added = *widget;
    for (const int id : controlIds) {
        widgetsByControl.try_emplace(id, &added);
    }
    if (propertyId) {
        widgetsByProperty.try_emplace(*propertyId, &added);
    }
    widgets.push(AutoPtr<Abstract::Widget>(widget.release()));
    return added;
}

NonRolloutButton& MaxDialog::addNonRolloutButton(const int controlId, Function<void()> callback,
                                                 const String& tooltip) {
    AutoPtr<NonRolloutButton> button(new NonRolloutButton(hwnd, controlId, std::move(callback)));
    addTooltip(controlId, tooltip);
    return registerWidget(std::move(button), {controlId}, {});
}

Checkbox& MaxDialog::addCheckbox(const std::uint16_t propertyId, const int controlId, const String& tooltip) {
    AutoPtr<Checkbox> box(new Checkbox(propertyId, hwnd, controlId));
    addTooltip(controlId, tooltip);
    return registerWidget(std::move(box), {controlId}, std::int16_t(propertyId));
}

ComboBox& MaxDialog::addComboBox(const std::int16_t propertyId, const int controlId,
                                 const ArrayView<const std::pair<std::uint64_t, const char16_t*>> items,
                                 const String& tooltip) {
    Stack<Abstract::Rollout::ComboItem> converted;
    for (const auto& [value, label] : items) {
        converted.push(Abstract::Rollout::ComboItem{value, label});
    }
    AutoPtr<ComboBox> combo(new ComboBox(propertyId, hwnd, controlId, converted));
    addTooltip(controlId, tooltip);
    return registerWidget(std::move(combo), {controlId}, propertyId);
}

ComboBox& MaxDialog::addComboBox(const std::int16_t propertyId, const int controlId,
                                 const ArrayView<const String> labels, const String& tooltip) {
    Stack<Abstract::Rollout::ComboItem> items;
    for (std::int64_t index = 0; index < labels.size(); ++index) {
        items.push(Abstract::Rollout::ComboItem{std::uint64_t(index), labels[index].cStr()});
    }
    AutoPtr<ComboBox> combo(new ComboBox(propertyId, hwnd, controlId, items));
    addTooltip(controlId, tooltip);
    return registerWidget(std::move(combo), {controlId}, propertyId);
}

Spinner& MaxDialog::addSpinner(const std::int16_t propertyId, const int editId, const int spinId,
                               const String& tooltip) {
    AutoPtr<Spinner> spinner(new Spinner(propertyId, hwnd, editId, spinId, 1.0, false, *settings, -1.f));
    addTooltip(editId, tooltip);
    addTooltip(spinId, tooltip);
    return registerWidget(std::move(spinner), {editId, spinId}, propertyId);
}

Textedit& MaxDialog::addTextedit(const std::uint16_t propertyId, const int controlId, const String& tooltip) {
    AutoPtr<Textedit> edit(new Textedit(propertyId, GetDlgItem(hwnd, controlId), *settings));
    addTooltip(controlId, tooltip);
    return registerWidget(std::move(edit), {controlId}, std::int16_t(propertyId));
}

void MaxDialog::addTooltip(const int controlId, const String& text) {
    if (text.isEmpty()) {
        return;
    }
    tooltipTexts.insert_or_assign(controlId, text);
    if (tooltips) {
        tooltips->addTooltip(controlId, TranslationTable::getInstance().getLocalized(text));
    }
}

void MaxDialog::enableControl(const int controlId, const bool enabled) {
    if (Abstract::Widget* const widget = findWidget(controlId)) {
        widget->setEnabled(enabled);
    }
}

void MaxDialog::enableProperty(const std::int16_t propertyId, const bool enabled) {
    if (const auto found = widgetsByProperty.find(propertyId); found != widgetsByProperty.end()) {
        found->second->setEnabled(enabled);
    }
}

void MaxDialog::setTooltipsEnabled(const bool enabled) {
    if (tooltips) {
        tooltips->setEnabled(enabled);
    }
}

void MaxDialog::relocalizeTooltips() {
    if (!tooltips) {
        return;
    }
    const TranslationTable& table = TranslationTable::getInstance();
    for (const auto& [id, text] : tooltipTexts) {
        tooltips->addTooltip(id, table.getLocalized(text));
    }
}

void MaxDialog::savePosition() {
    RECT frame = {};
    if (hwnd && GetWindowRect(hwnd, &frame)) {
        *position = Pixel(frame.left, frame.top);
    }
}

} // namespace Tamrix
