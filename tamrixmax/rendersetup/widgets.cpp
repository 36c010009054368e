#include "tamrixmax/rendersetup/widgets.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/settings/paramblocks.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/maxnoncopyable.h"

#include <engine/propertydescriptor.h>
#include <host/interface.h>
#include <host/mainwindow.h>
#include <host/material.h>
#include <host/paramblock.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/messages.h>
#include <windows/window.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

constexpr int SPINNER_INT_LOW = -1073741824;
// Integers, since a float rounds the upper limit up to 2^30.
constexpr int SPINNER_INT_HIGH = 1073741823;
constexpr int MS_PER_HOUR = 3600000;
constexpr int MS_PER_MINUTE = 60000;
constexpr int MS_PER_SECOND = 1000;

Property read(const IMaxSettings& settings, const PropertyId id, const TimeValue t, const PropertyType type) {
    Property value = settings.get(id, t);
    value.throwIfTypeNot(type);
    return value;
}

/// The limits and default of a number, from the engine's table or else from the renderer's block.
struct NumberSetting {
    bool isInt = false;
    double minimum = 0.;
    double maximum = 0.;
    double defaultValue = 0.;
};

double toDouble(const Property& value) {
    return value.getType() == PropertyType::INT ? value.asInt() : value.asFloat();
}

NumberSetting describeNumber(const PropertyId id) {
    if (const PropertyDescriptor* descriptor = PropertyDescriptor::get(id)) {
        TAMRIX_CHECK(descriptor->type == PropertyType::INT || descriptor->type == PropertyType::FLOAT);
        return {descriptor->type == PropertyType::INT, toDouble(descriptor->minimum), toDouble(descriptor->maximum),
                toDouble(descriptor->defaultValue)};
    }
    const ParamDef& def = getParamDef(ParamID(id));
    TAMRIX_CHECK(def.type == TYPE_FLOAT || def.type == TYPE_WORLD);
    return {false, def.range_low.f, def.range_high.f, def.def.f};
}

int truncated(const double value) {
    return static_cast<int>(std::trunc(value));
}

ISpinnerControl* linkedSpinner(const HWND page, const int editId, const int spinId, const EditSpinnerType type) {
    ISpinnerControl* const spinner = GetISpinner(GetDlgItem(page, spinId));
    spinner->LinkToEdit(GetDlgItem(page, editId), type);
    return spinner;
}

} // namespace

Button::Button(Abstract::Rollout& rollout, const int controlId, Abstract::Rollout::Command command)
    : button(GetICustButton(GetDlgItem(rollout.getHwnd(), controlId))),
      rollout(&rollout),
      command(std::move(command)) {}

Button::~Button() {
    ReleaseICustButton(button);
}

void Button::onMessage(const UINT message, const WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_RIGHTCLICK)) {
        command(*rollout, HIWORD(wParam) == BN_CLICKED);
    }
}

Colorswatch::Colorswatch(const PropertyId id, const HWND page, const int controlId, const String& pickerTitle)
    : swatch(GetIColorSwatch(GetDlgItem(page, controlId), AColor(0.f, 0.f, 0.f, 1.f), pickerTitle.cStr())), id(id) {}

Colorswatch::~Colorswatch() {
    ReleaseIColorSwatch(swatch);
}

void Colorswatch::updateSettings(IMaxSettings& settings, const TimeValue t) {
    const AColor shown = swatch->GetAColor();
    const Rgb stored = read(settings, id, t, PropertyType::VEC3).asRgb();
    if (shown.r != stored.r || shown.g != stored.g || shown.b != stored.b) {
        settings.set(id, Rgb(shown.r, shown.g, shown.b));
    }
}

void Colorswatch::updateControl(IMaxSettings& settings, const TimeValue t) {
    const Rgb stored = read(settings, id, t, PropertyType::VEC3).asRgb();
    swatch->SetAColor(AColor(stored.r, stored.g, stored.b, 1.f), FALSE);
}

ComboBox::ComboBox(const PropertyId id, const HWND page, const int controlId,
                   const ArrayView<const Abstract::Rollout::ComboItem> items, const int offered)
    : combo(*WinApi::ComboBoxWrapper::fromChild(page, controlId)),
      control(GetDlgItem(page, controlId)),
      offered(offered < 0 ? int(items.size()) : std::min(offered, int(items.size()))),
      id(id) {
    combo.clearItems();
    for (int i = 0; i < int(items.size()); ++i) {
        if (i < this->offered) {
            combo.addItem(items[i].label, items[i].value);
        } else {
            unoffered.push_back(items[i]);
        }
    }
}

void ComboBox::updateSettings(IMaxSettings& settings, const TimeValue t) {
    const int chosen = static_cast<int>(combo.getSelectedData());
    if (read(settings, id, t, PropertyType::INT).asInt() != chosen) {
        settings.set(id, chosen);
    }
}

void ComboBox::updateControl(IMaxSettings& settings, const TimeValue t) {
    const int stored = read(settings, id, t, PropertyType::INT).asInt();
    // An item that is not offered stays only while it is stored.
    if (combo.getItemCount() > offered && static_cast<int>(combo.getItemData(offered)) != stored) {
        SendMessageW(control, CB_DELETESTRING, offered, 0);
    }
    const auto isStored = [stored](const Abstract::Rollout::ComboItem& item) { return int(item.value) == stored; };
    if (const auto extra = std::ranges::find_if(unoffered, isStored);
        extra != unoffered.end() && combo.getItemCount() == offered) {
        combo.addItem(extra->label, extra->value);
    }
    int index = 0;
    for (int i = 0; i < combo.getItemCount(); ++i) {
        if (static_cast<int>(combo.getItemData(i)) == stored) {
            index = i;
            break;
        }
    }
    combo.setSelectedIndex(index);
}

/// The button's drag-and-drop partner, which also holds what the button shows.
class MtlMapButtonImpl final : public DADMgr, public MaxNoncopyable {
public:
    MtlMapButtonImpl(const int slotKind, const int controlId, const HWND page)
        : page(page), slotKind(slotKind), controlId(controlId), button(GetICustButton(GetDlgItem(page, controlId))) {
        button->SetType(CBT_PUSH);
        button->SetDADMgr(this);
        refreshText();
    }
    ~MtlMapButtonImpl() override {
        button->SetDADMgr(nullptr);
        ReleaseICustButton(button);
    }

    bool isMaterialSlot() const { return slotKind == 0; }

    void hold(MtlBase* const chosen) {
        map = isMaterialSlot() ? nullptr : dynamic_cast<Texmap*>(chosen);
        material = isMaterialSlot() ? dynamic_cast<::Mtl*>(chosen) : nullptr;
        refreshText();
    }
    MtlBase* held() const { return isMaterialSlot() ? static_cast<MtlBase*>(material) : map; }

    void refreshText() const {
        MtlBase* const shown = held();
        button->SetText(shown ? shown->GetFullName().data() : u"None");
    }

    void browse() {
        const DWORD flags =
            (isMaterialSlot() ? BROWSE_MATSONLY : BROWSE_MAPSONLY) | BROWSE_INCNONE | BROWSE_INSTANCEONLY;
        BOOL isNew = FALSE;
        BOOL cancelled = FALSE;
        MtlBase* const chosen = GetCOREInterface()->DoMaterialBrowseDlg(page, flags, isNew, cancelled);
        if (cancelled) {
            return;
        }
        // "None" comes back as null, which empties the slot.
        if (auto* const chosenMap = isMaterialSlot() ? nullptr : dynamic_cast<Texmap*>(chosen)) {
            chosenMap->InitSlotType(slotKind == 1 ? MAPSLOT_ENVIRON : MAPSLOT_TEXTURE);
        }
        hold(chosen);
    }

    SClass_ID GetDragType(HWND, POINT) override { return isMaterialSlot() ? MATERIAL_CLASS_ID : TEXMAP_CLASS_ID; }
    BOOL OkToDrop(ReferenceTarget*, HWND, HWND, POINT, const SClass_ID type, BOOL) override {
        return type == GetDragType(nullptr, {});
    }
    ReferenceTarget* GetInstance(HWND, POINT, SClass_ID) override { return held(); }
    void Drop(ReferenceTarget* const dropped, HWND, POINT, SClass_ID) override {
        hold(dynamic_cast<MtlBase*>(dropped));
        dropping = true;
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetHwnd()));
        dropping = false;
        GetCOREInterface()->RedrawViews(GetCOREInterface()->GetTime());
    }

    HWND page;
    int slotKind;
    int controlId;
    bool dropping = false;
    Texmap* map = nullptr;
    ::Mtl* material = nullptr;
    ICustButton* button;
};

MtlMapButton::MtlMapButton(const PropertyId id, const HWND page, const int controlId, const int slotKind)
    : impl(std::make_unique<MtlMapButtonImpl>(slotKind, controlId, page)), id(id) {}

MtlMapButton::~MtlMapButton() = default;

void MtlMapButton::setEnabled(const bool enabled) {
    impl->button->Enable(enabled);
}

void MtlMapButton::updateSettings(IMaxSettings& settings, TimeValue) {
    if (impl->isMaterialSlot()) {
        if (impl->material != settings.getMtl(ParamID(id))) {
            settings.setMtl(ParamID(id), impl->material);
        }
    } else if (impl->map != settings.getTexmap(ParamID(id))) {
        settings.setTexmap(ParamID(id), impl->map);
    }
}

void MtlMapButton::updateControl(IMaxSettings& settings, TimeValue) {
    impl->hold(impl->isMaterialSlot() ? static_cast<MtlBase*>(settings.getMtl(ParamID(id)))
                                      : settings.getTexmap(ParamID(id)));
}

void MtlMapButton::onMessage(const UINT message, WPARAM, LPARAM) {
    if (message == WM_COMMAND && !impl->dropping) {
        impl->browse();
    }
}

PickFromSceneButton::PickFromSceneButton(Abstract::Rollout& rollout, const int controlId, const ParamID nodesId)
    : page(rollout.getHwnd()), controlId(controlId) {
    button.init(page, controlId, rollout.getSettings().getPblock(), nodesId,
                Utils::PickModeButton::Mode::ADD_SELECTION);
}

void PickFromSceneButton::setEnabled(const bool enabled) {
    button.setEnabled(enabled);
}

void PickFromSceneButton::onMessage(const UINT message, const WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_RIGHTCLICK)) {
        button.onButton(HIWORD(wParam) == BN_RIGHTCLICK);
    }
}

Radio::Radio(const PropertyId id, const HWND page, const ArrayView<const Abstract::Rollout::RadioItem> items)
    : page(page), items(items), id(id) {}

void Radio::setEnabled(const bool enabled) {
    for (const Abstract::Rollout::RadioItem& item : items) {
        EnableWindow(GetDlgItem(page, item.controlId), enabled);
    }
}

void Radio::updateSettings(IMaxSettings& settings, const TimeValue t) {
    int chosen = -1;
    for (const Abstract::Rollout::RadioItem& item : items) {
        if (IsDlgButtonChecked(page, item.controlId) == BST_CHECKED) {
            chosen = item.value;
            break;
        }
    }
    if (read(settings, id, t, PropertyType::INT).asInt() != chosen) {
        settings.set(id, chosen);
    }
}

void Radio::updateControl(IMaxSettings& settings, const TimeValue t) {
    const int stored = read(settings, id, t, PropertyType::INT).asInt();
    for (const Abstract::Rollout::RadioItem& item : items) {
        SendMessageW(GetDlgItem(page, item.controlId), BM_SETCHECK, item.value == stored ? BST_CHECKED : BST_UNCHECKED,
                     0);
    }
}

Spinner::Spinner(const PropertyId id, const HWND page, const int editId, const int spinId, const double scale,
                 const bool worldUnits, IMaxSettings& settings, const float step)
    : scale(scale), edit(GetDlgItem(page, editId)), id(id) {
    const NumberSetting setting = describeNumber(id);
    isInt = setting.isInt;
    if (isInt) {
        spinner = linkedSpinner(page, editId, spinId, EDITTYPE_INT);
        spinner->SetResetValue(truncated(setting.defaultValue / scale));
        spinner->SetLimits(truncated(std::max<double>(setting.minimum / scale, SPINNER_INT_LOW)),
                           truncated(std::min<double>(setting.maximum / scale, SPINNER_INT_HIGH)), TRUE);
    } else {
        spinner = linkedSpinner(page, editId, spinId, worldUnits ? EDITTYPE_UNIVERSE : EDITTYPE_FLOAT);
        spinner->SetResetValue(static_cast<float>(setting.defaultValue / scale));
        spinner->SetLimits(static_cast<float>(setting.minimum / scale), static_cast<float>(setting.maximum / scale),
                           TRUE);
    }
    if (step == -1.f) {
        spinner->SetAutoScale(TRUE);
    } else {
        spinner->SetAutoScale(FALSE);
        spinner->SetScale(step);
    }
    showAnimationState(settings);
}

void Spinner::setEnabled(const bool enabled) {
    // The whole setting: the arrows and the field beside them.
    setSpinnerPartEnabled(Utils::SpinnerPart::ARROWS, enabled);
    setSpinnerPartEnabled(Utils::SpinnerPart::EDIT, enabled);
}

void Spinner::setSpinnerPartEnabled(const Utils::SpinnerPart part, const bool enabled) {
    if (part == Utils::SpinnerPart::ARROWS) {
        spinner->Enable(enabled);
    } else {
        EnableWindow(edit, enabled);
    }
}

Spinner::~Spinner() {
    ReleaseISpinner(spinner);
}

void Spinner::updateSettings(IMaxSettings& settings, const TimeValue t) {
    if (isInt) {
        const int shown = static_cast<int>(spinner->GetIVal() * scale);
        if (read(settings, id, t, PropertyType::INT).asInt() != shown) {
            settings.set(id, shown);
        }
    } else {
        const auto shown = static_cast<float>(spinner->GetFVal() * scale);
        const float stored = read(settings, id, t, PropertyType::FLOAT).asFloat();
        if (shown < stored || shown > stored) {
            settings.set(id, shown);
        }
    }
}

void Spinner::updateControl(IMaxSettings& settings, const TimeValue t) {
    if (isInt) {
        spinner->SetValue(truncated(read(settings, id, t, PropertyType::INT).asInt() / scale), FALSE);
    } else {
        spinner->SetValue(static_cast<float>(read(settings, id, t, PropertyType::FLOAT).asFloat() / scale), FALSE);
    }
    showAnimationState(settings);
}

void Spinner::showAnimationState(const IMaxSettings& settings) {
    // An animated setting shows its keys as the host's own spinners do.
    if (IParamBlock2* const block = settings.getPblock()) {
        spinner->UpdateEnableState(block, block->GetAnimNum(ParamID(id)));
    }
}

void Textarea::setEnabled(const bool enabled) {
    EnableWindow(control, enabled);
}

void Textarea::updateSettings(IMaxSettings& settings, const TimeValue t) {
    if (editing) {
        return;
    }
    std::u16string buffer(512, u'\0');
    int length = GetWindowTextW(control, buffer.data(), int(buffer.size()));
    while (length == int(buffer.size()) - 1) {
        buffer.resize(buffer.size() * 2);
        length = GetWindowTextW(control, buffer.data(), int(buffer.size()));
    }
    const String text(std::u16string_view(buffer.data(), std::size_t(length)));
    if (read(settings, id, t, PropertyType::STRING).asString() != text) {
        settings.set(id, text);
    }
}

void Textarea::updateControl(IMaxSettings& settings, const TimeValue t) {
    SetWindowTextW(control, read(settings, id, t, PropertyType::STRING).asString().cStr());
}

void Textarea::onMessage(const UINT message, const WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) {
        return;
    }
    if (HIWORD(wParam) == EN_SETFOCUS) {
        editing = true;
        DisableAccelerators();
    } else if (HIWORD(wParam) == EN_KILLFOCUS) {
        editing = false;
        EnableAccelerators();
    }
}

TimeSpinner::TimeSpinner(const PropertyId id, const HWND page, const int hoursEdit, const int hoursSpin,
                         const int minutesEdit, const int minutesSpin, const int secondsEdit, const int secondsSpin)
    : id(id) {
    int minimum = 0;
    int maximum = 0;
    int defaultValue = 0;
    if (const PropertyDescriptor* descriptor = PropertyDescriptor::get(id)) {
        minimum = descriptor->minimum.asInt();
        maximum = descriptor->maximum.asInt();
        defaultValue = descriptor->defaultValue.asInt();
    } else {
        const ParamDef& def = getParamDef(ParamID(id));
        minimum = def.range_low.i;
        maximum = def.range_high.i;
        defaultValue = def.def.i;
    }
    if (hoursEdit != 0) {
        hours = linkedSpinner(page, hoursEdit, hoursSpin, EDITTYPE_INT);
    }
    if (minutesEdit != 0) {
        minutes = linkedSpinner(page, minutesEdit, minutesSpin, EDITTYPE_INT);
    }
    if (secondsEdit != 0) {
        seconds = linkedSpinner(page, secondsEdit, secondsSpin, EDITTYPE_INT);
    }
    for (const int editId : {hoursEdit, minutesEdit, secondsEdit}) {
        if (editId != 0) {
            edits.push_back(GetDlgItem(page, editId));
        }
    }
    if (hours) {
        hours->SetResetValue(defaultValue / MS_PER_HOUR);
        hours->SetLimits(minimum / MS_PER_HOUR, maximum / MS_PER_HOUR - (minutes ? 1 : 0), TRUE);
    }
    if (minutes) {
        minutes->SetResetValue(defaultValue / MS_PER_MINUTE - (defaultValue / MS_PER_HOUR) * 60);
        minutes->SetLimits(0, hours ? 59 : maximum / MS_PER_MINUTE - 1, TRUE);
    }
    if (seconds) {
        seconds->SetResetValue(defaultValue / MS_PER_SECOND - (defaultValue / MS_PER_MINUTE) * 60);
        seconds->SetLimits(minimum / MS_PER_SECOND, minutes ? 59 : maximum / MS_PER_SECOND, TRUE);
    }
}

TimeSpinner::~TimeSpinner() {
    ReleaseISpinner(seconds);
    ReleaseISpinner(minutes);
    ReleaseISpinner(hours);
}

void TimeSpinner::setEnabled(const bool enabled) {
    setSpinnerPartEnabled(Utils::SpinnerPart::ARROWS, enabled);
    setSpinnerPartEnabled(Utils::SpinnerPart::EDIT, enabled);
}

void TimeSpinner::setSpinnerPartEnabled(const Utils::SpinnerPart part, const bool enabled) {
    if (part == Utils::SpinnerPart::EDIT) {
        for (const HWND edit : edits) {
            EnableWindow(edit, enabled);
        }
        return;
    }
    for (ISpinnerControl* const spinner : {hours, minutes, seconds}) {
        if (spinner) {
            spinner->Enable(enabled);
        }
    }
}

void TimeSpinner::updateSettings(IMaxSettings& settings, TimeValue) {
    const auto part = [](ISpinnerControl* const spinner) { return spinner ? spinner->GetIVal() : 0; };
    settings.set(id, part(seconds) * MS_PER_SECOND + part(minutes) * MS_PER_MINUTE + part(hours) * MS_PER_HOUR);
}

void TimeSpinner::updateControl(IMaxSettings& settings, const TimeValue t) {
    const int value = read(settings, id, t, PropertyType::INT).asInt();
    const int hoursPart = hours ? value / MS_PER_HOUR : 0;
    const int minutesPart = value / MS_PER_MINUTE - hoursPart * 60;
    int secondsPart = value / MS_PER_SECOND - (value / MS_PER_MINUTE) * 60;
    if (!minutes) {
        secondsPart += minutesPart * 60;
    }
    if (hours) {
        hours->SetValue(hoursPart, FALSE);
    }
    if (minutes) {
        minutes->SetValue(minutesPart, FALSE);
    }
    if (seconds) {
        seconds->SetValue(secondsPart, FALSE);
    }
}

void Checkbox::setEnabled(const bool enabled) {
    EnableWindow(GetDlgItem(window, controlId), enabled);
}

void Checkbox::updateSettings(IMaxSettings& settings, const TimeValue t) {
    const bool checked = IsDlgButtonChecked(window, controlId) == BST_CHECKED;
    if (read(settings, id, t, PropertyType::BOOL).asBool() != checked) {
        settings.set(id, checked);
    }
}

void Checkbox::updateControl(IMaxSettings& settings, const TimeValue t) {
    CheckDlgButton(window, controlId, read(settings, id, t, PropertyType::BOOL).asBool() ? BST_CHECKED : BST_UNCHECKED);
}

Textedit::Textedit(const PropertyId id, const HWND control, IMaxSettings& settings)
    : edit(GetICustEdit(control)), id(id), settings(&settings) {}

Textedit::~Textedit() {
    ReleaseICustEdit(edit);
}

void Textedit::updateSettings(IMaxSettings&, const TimeValue t) {
    if (!edit->HasFocus()) {
        commit(t);
    }
}

void Textedit::updateControl(IMaxSettings& store, const TimeValue t) {
    edit->SetText(read(store, id, t, PropertyType::STRING).asString().cStr());
}

void Textedit::onMessage(const UINT message, WPARAM, LPARAM) {
    if (message == WM_CUSTEDIT_ENTER) {
        commit(GetCOREInterface()->GetTime());
    }
}

void Textedit::commit(const TimeValue t) {
    MSTR typed;
    edit->GetText(typed);
    const String text(std::u16string_view(typed.data()));
    if (read(*settings, id, t, PropertyType::STRING).asString() != text) {
        settings->set(id, text);
    }
}

NonRolloutButton::NonRolloutButton(const HWND dialog, const int controlId, Function<void()> callback)
    : button(GetICustButton(GetDlgItem(dialog, controlId))), callback(std::move(callback)) {}

NonRolloutButton::~NonRolloutButton() {
    ReleaseICustButton(button);
}

void NonRolloutButton::onMessage(const UINT message, const WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        callback();
    }
}

} // namespace Tamrix
