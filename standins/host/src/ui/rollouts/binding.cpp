#include "standins/host/src/ui/rollouts/binding.h"

#include "standins/host/src/bitmaps/filename.h"
#include "standins/host/src/core/pathtext.h"
#include "standins/host/src/ui/controls/held.h"
#include "standins/host/src/ui/undostep.h"
#include "standins/host/src/ui/windowhelp.h"

#include <host/interface.h>
#include <windows/controls.h>
#include <windows/display.h>
#include <windows/filedialogs.h>
#include <windows/toolkit.h>

namespace HostStandin {

Binding::Binding(const BoundControl& control)
    : map(control.map),
      def(control.param.def),
      ids(control.param.idsOf(control.index)),
      tabIndex(control.index / control.param.perEntry()),
      component(control.index % control.param.perEntry()) {}

std::optional<PB2Value> Binding::read(const TimeValue t) const {
    PB2Value value;
    Interval valid = FOREVER;
    return block().GetValue(def.ID, t, value, valid, tabIndex) ? std::optional(value) : std::nullopt;
}

void Binding::write(const PB2Value& value) const {
    const UndoStep step(PARAMETER_CHANGE);
    block().SetValue(def.ID, now(), value, tabIndex);
    GetCOREInterface()->RedrawViews(now());
}

TimeValue Binding::now() {
    return GetCOREInterface()->GetTime();
}

bool Binding::isClick(const UINT message, const WPARAM wParam) {
    return message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED;
}

namespace {

class SpinnerBinding final : public Binding {
public:
    explicit SpinnerBinding(const BoundControl& control)
        : Binding(control), spinner(required(GetISpinner(window(1)), def)) {
        spinner->LinkToEdit(window(0), def.ui.editType);
        isInteger() ? spinner->SetLimits(def.range_low.i, def.range_high.i)
                    : spinner->SetLimits(def.range_low.f, def.range_high.f);
        spinner->SetAutoScale(def.ui.spinScale == SPIN_AUTOSCALE);
        spinner->SetScale(def.ui.spinScale);
    }

    void show(const TimeValue t) override {
        std::optional<PB2Value> value = read(t);
        if (!value) {
            spinner->SetIndeterminate();
            return;
        }
        isInteger() ? spinner->SetValue(value->i, FALSE) : spinner->SetValue(def.ToShown(floatIn(*value)), FALSE);
        spinner->SetKeyBrackets(block().KeyFrameAtTimeByID(def.ID, t, tabIndex));
    }

    void onMessage(const UINT message, WPARAM) override {
        if (std::optional<PB2Value> value = message == CC_SPINNER_CHANGE ? read(now()) : std::nullopt) {
            value->i = spinner->GetIVal();
            floatIn(*value) = def.ToStored(spinner->GetFVal());
            write(*value);
        }
    }

private:
    bool isInteger() const { return storage_of(def.type) == ParamStorage::INTEGER; }

    float& floatIn(PB2Value& value) const {
        return storage_of(def.type) == ParamStorage::POINT3 ? value.p[component] : value.f;
    }

    Held<ISpinnerControl> spinner;
};

/// A check box or a check button.
class CheckBinding final : public Binding {
public:
    explicit CheckBinding(const BoundControl& control) : Binding(control) {
        if (const Held<ICustButton> button{GetICustButton(window())}) {
            button->SetType(CBT_CHECK);
        }
    }

    void show(const TimeValue t) override {
        SendMessageW(window(), BM_SETCHECK, read(t).value_or(PB2Value()).i != 0, 0);
    }

    void onMessage(const UINT message, const WPARAM wParam) override {
        if (isClick(message, wParam)) {
            write(&PB2Value::i, SendMessageW(window(), BM_GETCHECK, 0, 0) == BST_CHECKED);
        }
    }
};

class RadioBinding final : public Binding {
public:
    using Binding::Binding;

    void show(const TimeValue t) override {
        const std::optional<PB2Value> value = read(t);
        SendMessageW(window(), BM_SETCHECK, value && value->i == ownValue(), 0);
    }

    void onMessage(const UINT message, const WPARAM wParam) override {
        if (isClick(message, wParam)) {
            write(&PB2Value::i, ownValue());
        }
    }

private:
    int ownValue() const { return def.ui.items.at(component).value; }
};

class ComboBinding final : public Binding {
public:
    explicit ComboBinding(const BoundControl& control) : Binding(control) {
        for (const ComboItem& item : def.ui.items) {
            SendMessageW(window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.data()));
        }
    }

    /// A value that no item has shows as no selection.
    void show(const TimeValue t) override {
        const std::optional<PB2Value> value = read(t);
        const std::vector<ComboItem>& items = def.ui.items;
        const auto found = value ? std::ranges::find(items, value->i, &ComboItem::value) : items.end();
        SendMessageW(window(), CB_SETCURSEL, found == items.end() ? -1 : found - items.begin(), 0);
    }

    void onMessage(const UINT message, const WPARAM wParam) override {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
            const LRESULT selected = SendMessageW(window(), CB_GETCURSEL, 0, 0);
            if (selected >= 0 && selected < std::ssize(def.ui.items)) {
                write(&PB2Value::i, def.ui.items[selected].value);
            }
        }
    }
};

class SwatchBinding final : public Binding {
public:
    explicit SwatchBinding(const BoundControl& control)
        : Binding(control), swatch(required(GetIColorSwatch(window()), def)) {
        swatch->SetName(def.local_name);
    }

    void show(const TimeValue t) override {
        const PB2Value value = read(t).value_or(PB2Value());
        swatch->SetAColor({value.p, value.alpha});
    }

    /// Pickers do not edit alpha, so it stays.
    void onMessage(const UINT message, WPARAM) override {
        if (message == CC_COLOR_CHANGE) {
            write(&PB2Value::p, Color(swatch->GetAColor()));
        }
    }

private:
    Held<IColorSwatch> swatch;
};

/// For a text or a file name.
class TextBinding : public Binding {
public:
    using Binding::Binding;

    /// Only a new value is shown, so as not to disturb what the user is typing or the rollout's procedure has put
    /// there.
    void show(const TimeValue t) final {
        const MSTR text = block().GetStr(def.ID, t, tabIndex);
        if (std::exchange(shown, text) != text) {
            SetWindowTextW(window(), captionFor(text));
        }
    }

protected:
    virtual MSTR captionFor(const MSTR& text) const { return text; }

    void writeText(const MSTR& text) {
        shown.reset();
        if (storage_of(def.type) == ParamStorage::ASSET) {
            write(&PB2Value::asset,
                  MaxSDK::AssetManagement::IAssetManager::GetInstance()->GetAsset(text, def.asset_type));
        } else {
            write(&PB2Value::s, text);
        }
    }

    std::optional<MSTR> shown;
};

class EditBinding final : public TextBinding {
public:
    using TextBinding::TextBinding;

    void onMessage(const UINT message, WPARAM) override {
        if (message == WM_CUSTEDIT_ENTER && textOf(window()) != shown) {
            writeText(textOf(window()));
        }
    }
};

class FileBinding final : public TextBinding {
public:
    explicit FileBinding(const BoundControl& control) : TextBinding(control), emptyCaption(textOf(window())) {}

    void onMessage(const UINT message, const WPARAM wParam) override {
        if (!isClick(message, wParam)) {
            return;
        }
        const bool saves = def.ui.type == TYPE_FILESAVEBUTTON;
        const std::u16string path = block().GetStr(def.ID, now(), tabIndex);
        const std::u16string& types = def.ui.fileTypes.str();
        const FileDialogRequest request = {.kind =
                                               saves ? FileDialogRequest::Kind::SAVE : FileDialogRequest::Kind::OPEN,
                                           .title = def.ui.prompt.str(),
                                           .filter = types.substr(0, types.find_last_not_of(u'|') + 1),
                                           .directory = path.substr(0, namePosition(path)),
                                           .fileName = path.substr(namePosition(path)),
                                           .askBeforeOverwriting = saves};
        const std::vector<std::u16string> chosen = ShowFileDialog(wxFindWinFromHandle(window()), request);
        if (!chosen.empty()) {
            writeText(chosen.front());
        }
    }

private:
    MSTR captionFor(const MSTR& path) const override { return path.isNull() ? emptyCaption : fileNameOf(path); }

    const MSTR emptyCaption;
};

} // namespace

std::unique_ptr<Binding> bindControl(const BoundControl& control) {
    if (!GetDlgItem(control.map.GetHWnd(), control.param.mainIdOf(control.index))) {
        return nullptr;
    }
    switch (control.param.def.ui.type) {
    case TYPE_SPINNER:
        return std::make_unique<SpinnerBinding>(control);
    case TYPE_RADIO:
        return std::make_unique<RadioBinding>(control);
    case TYPE_SINGLECHEKBOX:
    case TYPE_CHECKBUTTON:
        return std::make_unique<CheckBinding>(control);
    case TYPE_COLORSWATCH:
        return std::make_unique<SwatchBinding>(control);
    case TYPE_EDITBOX:
        return std::make_unique<EditBinding>(control);
    case TYPE_INT_COMBOBOX:
        return std::make_unique<ComboBinding>(control);
    case TYPE_FILEOPENBUTTON:
    case TYPE_FILESAVEBUTTON:
        return std::make_unique<FileBinding>(control);
    case TYPE_TEXMAPBUTTON:
    case TYPE_MTLBUTTON:
        return bindSlotButton(control);
    case TYPE_PICKNODEBUTTON:
        return bindPickButton(control);
    case TYPE_NODELISTBOX:
        return bindNodeList(control);
    case TYPE_NO_CONTROL:
        break;
    }
    return nullptr;
}

} // namespace HostStandin
