#include "tamrixmax/dialogs/dialogwidgets.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/settings/paramblocks.h"
#include "tamrixmaxshared/contract/renderer.h"

#include <engine/propertydescriptor.h>

#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/display.h>

#include <algorithm>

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

ComboBox::ComboBox(const PropertyId propertyId, const HWND page, const int controlId, const ArrayView<const Item> items)
    : combo(GetDlgItem(page, controlId)), propertyId(propertyId) {
    combo.clearItems();
    for (const Item& item : items) {
        combo.addItem(String(item.label ? item.label : u""), item.value);
    }
}

void ComboBox::updateSettings(IMaxSettings& settings, const TimeValue t) {
    const Property stored = settings.get(propertyId, t);
    stored.throwIfTypeNot(PropertyType::INT);
    const int chosen = int(combo.getSelectedData());
    if (combo.getSelectedIndex() >= 0 && chosen != stored.asInt()) {
        settings.set(propertyId, chosen);
    }
}

void ComboBox::updateControl(IMaxSettings& settings, const TimeValue t) {
    const Property stored = settings.get(propertyId, t);
    stored.throwIfTypeNot(PropertyType::INT);
    for (int index = 0; index < combo.getItemCount(); ++index) {
        if (combo.getItemData(index) == std::uint64_t(std::int64_t(stored.asInt()))) {
            combo.setSelectedIndex(index);
            return;
        }
    }
    combo.setSelectedIndex(0);
}

namespace {

double asNumber(const Property& value) {
    return value.getType() == PropertyType::INT ? double(value.asInt()) : double(value.asFloat());
}

} // namespace

Spinner::Spinner(const PropertyId propertyId, const HWND page, const int editId, const int spinId, const double scale,
                 const bool worldUnits, IMaxSettings&, const float step)
    : spinner(GetISpinner(GetDlgItem(page, spinId))),
      scale(scale),
      edit(GetDlgItem(page, editId)),
      propertyId(propertyId) {
    double minimum = 0.0;
    double maximum = 0.0;
    double reset = 0.0;
    if (const PropertyDescriptor* const description = PropertyDescriptor::get(propertyId)) {
        isInt = description->type == PropertyType::INT;
        minimum = asNumber(description->minimum);
        maximum = asNumber(description->maximum);
        reset = asNumber(description->defaultValue);
    } else {
        const ParamDef& definition = getParamDef(ParamID(propertyId));
        TAMRIX_CHECK(definition.type == TYPE_FLOAT || definition.type == TYPE_WORLD);
        minimum = definition.range_low.f;
        maximum = definition.range_high.f;
        reset = definition.def.f;
    }
    if (isInt) {
        spinner->LinkToEdit(edit, EDITTYPE_INT);
        spinner->SetResetValue(int(reset / scale));
        spinner->SetLimits(std::max(int(minimum / scale), -1073741824), std::min(int(maximum / scale), 1073741823),
                           TRUE);
    } else {
        spinner->LinkToEdit(edit, worldUnits ? EDITTYPE_UNIVERSE : EDITTYPE_FLOAT);
        spinner->SetResetValue(float(reset / scale));
        spinner->SetLimits(float(minimum / scale), float(maximum / scale), TRUE);
    }
    if (step == -1.f) {
        spinner->SetAutoScale(TRUE);
    } else {
        spinner->SetAutoScale(FALSE);
        spinner->SetScale(step);
    }
}

Spinner::~Spinner() {
    ReleaseISpinner(spinner);
}

void Spinner::setEnabled(const bool enabled) {
    spinner->Enable(enabled);
}

void Spinner::updateSettings(IMaxSettings& settings, const TimeValue t) {
    const Property stored = settings.get(propertyId, t);
    if (isInt) {
        stored.throwIfTypeNot(PropertyType::INT);
        const int value = int(spinner->GetIVal() * scale);
        if (value != stored.asInt()) {
            settings.set(propertyId, value);
        }
    } else {
        stored.throwIfTypeNot(PropertyType::FLOAT);
        const float value = float(spinner->GetFVal() * scale);
        if (value < stored.asFloat() || value > stored.asFloat()) {
            settings.set(propertyId, value);
        }
    }
}

void Spinner::updateControl(IMaxSettings& settings, const TimeValue t) {
    const Property stored = settings.get(propertyId, t);
    if (isInt) {
        stored.throwIfTypeNot(PropertyType::INT);
        spinner->SetValue(int(stored.asInt() / scale), FALSE);
    } else {
        stored.throwIfTypeNot(PropertyType::FLOAT);
        spinner->SetValue(float(stored.asFloat() / scale), FALSE);
    }
}

} // namespace Tamrix
