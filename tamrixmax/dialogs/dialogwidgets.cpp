#include "tamrixmax/dialogs/dialogwidgets.h"

#include "tamrixmaxshared/contract/renderer.h"

#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/display.h>

namespace Tamrix {

Checkbox::Checkbox(const PropertyId propertyId, const HWND window, const int controlId)
    : controlId(controlId), window(window), propertyId(propertyId) {}

void Checkbox::setEnabled(const bool enabled) {
    EnableWindow(GetDlgItem(window, controlId), enabled);
}

void Checkbox::updateSettings(IMaxSettings& settings, const TimeValue t) {
    const bool checked = IsDlgButtonChecked(window, controlId) == BST_CHECKED;
    const Property stored = settings.get(propertyId, t);
    stored.throwIfTypeNot(PropertyType::BOOL);
    if (stored.asBool() != checked) {
        settings.set(propertyId, checked);
    }
}

void Checkbox::updateControl(IMaxSettings& settings, const TimeValue t) {
    const Property stored = settings.get(propertyId, t);
    stored.throwIfTypeNot(PropertyType::BOOL);
    CheckDlgButton(window, controlId, stored.asBool() ? BST_CHECKED : BST_UNCHECKED);
}

Textedit::Textedit(const PropertyId propertyId, const HWND control, IMaxSettings& settings)
    : edit(GetICustEdit(control)), propertyId(propertyId), settings(&settings) {}

Textedit::~Textedit() {
    ReleaseICustEdit(edit);
}

void Textedit::setEnabled(const bool enabled) {
    edit->Enable(enabled);
}

void Textedit::updateSettings(IMaxSettings&, const TimeValue t) {
    if (!edit->HasFocus()) {
        commit(t);
    }
}

void Textedit::updateControl(IMaxSettings& store, const TimeValue t) {
    const Property stored = store.get(propertyId, t);
    stored.throwIfTypeNot(PropertyType::STRING);
    edit->SetText(stored.asString().cStr());
}

void Textedit::onMessage(const UINT message, WPARAM, LPARAM) {
    if (message == WM_CUSTEDIT_ENTER) {
        commit(GetCOREInterface()->GetTime());
    }
}

void Textedit::commit(const TimeValue t) {
    MSTR text;
    edit->GetText(text);
    const String typed(text.data());
    const Property stored = settings->get(propertyId, t);
    stored.throwIfTypeNot(PropertyType::STRING);
    if (stored.asString() != typed) {
        settings->set(propertyId, typed);
    }
}

NonRolloutButton::NonRolloutButton(const HWND dialog, const int controlId, Function<void()> callback)
    : button(GetICustButton(GetDlgItem(dialog, controlId))), callback(std::move(callback)) {}

NonRolloutButton::~NonRolloutButton() {
    ReleaseICustButton(button);
}

void NonRolloutButton::setEnabled(const bool enabled) {
    button->Enable(enabled);
}

void NonRolloutButton::onMessage(const UINT message, const WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && callback) {
        callback();
    }
}

} // namespace Tamrix
