#include "standins/host/src/ui/controls/held.h"
#include "standins/host/src/ui/dialogs/colorpicking.h"
#include "standins/host/src/ui/windowhelp.h"

#include <host/custcontrols.h>
#include <windows/dialogs.h>
#include <windows/display.h>

namespace HostStandin {

namespace {

constexpr int CHANNELS = 3;
constexpr int FULL_SCALE = 255;
enum { IDC_PREVIEW = 100, IDC_FIRST_EDIT = 110, IDC_FIRST_SPIN = 120 };

DialogTemplate pickerTemplate() {
    using namespace Dlg;
    DialogItems items = {colorSwatch(IDC_PREVIEW).height(40).fills().styled(WS_DISABLED)};
    int channel = 0;
    for (const MCHAR* name : {u"Red:", u"Green:", u"Blue:"}) {
        items.push_back(row({label(name), spinner(IDC_FIRST_EDIT + channel, IDC_FIRST_SPIN + channel)}));
        ++channel;
    }
    items.push_back(row({pushButton(IDOK, u"OK"), pushButton(IDCANCEL, u"Cancel")}));
    return {.items = std::move(items), .title = u"Color Selector", .width = 240};
}

/// Three spinners and a preview.
class PlainPicker final : public ColorPicker {
public:
    explicit PlainPicker(const HWND owner) {
        const DialogTemplate content = pickerTemplate();
        dialog = CreateDialogIndirectParamW(nullptr, &content, owner, dialogProcedureOf<PlainPicker>,
                                            reinterpret_cast<LPARAM>(this));
        for (int channel = 0; channel < CHANNELS; ++channel) {
            const Held<ISpinnerControl> spinner = spinnerOf(channel);
            spinner->LinkToEdit(GetDlgItem(dialog, IDC_FIRST_EDIT + channel), EDITTYPE_INT);
            spinner->SetLimits(0, FULL_SCALE);
        }
        ShowWindow(dialog, SW_SHOW);
    }

    ~PlainPicker() override { DestroyWindow(dialog); }

    void ModifyColor(const DWORD packed) override { ModifyColor(Color(packed)); }

    void ModifyColor(const AColor newColor) override {
        color = newColor;
        Held<IColorSwatch>(GetIColorSwatch(GetDlgItem(dialog, IDC_PREVIEW)))->SetAColor(color);
        for (int channel = 0; channel < CHANNELS; ++channel) {
            spinnerOf(channel)->SetValue(color[channel] * FULL_SCALE, FALSE);
        }
    }

    void SetNewColor(const AColor newColor, const MCHAR* name) override {
        firstColor = newColor;
        ModifyColor(newColor);
        SetWindowTextW(dialog, u"Color Selector: " + MSTR(name));
    }

    void InstallNewCB(const AColor newColor, HSVCallback* newClient, const MCHAR* name) override {
        client = newClient;
        SetNewColor(newColor, name);
    }

    void SetNewColor(const DWORD packed, const MCHAR* name) override { SetNewColor(Color(packed), name); }
    void InstallNewCB(const DWORD packed, HSVCallback* newClient, const MCHAR* name) override {
        InstallNewCB(Color(packed), newClient, name);
    }
    DWORD GetColor() override { return packColor(Color(color)); }
    AColor GetAColor() override { return color; }
    IPoint2 GetPosition() override { return {GetRect().left, GetRect().top}; }
    void Disconnect() override { DestroyWindow(dialog); }
    void RefreshUI() override { ModifyColor(color); }

    RECT GetRect() override {
        RECT place = {};
        GetWindowRect(dialog, &place);
        return place;
    }

    INT_PTR onMessage(HWND, const UINT message, const WPARAM wParam, LPARAM) {
        const int id = LOWORD(wParam);
        if (message == CC_SPINNER_BUTTONDOWN) {
            client->ButtonDown();
        } else if (message == CC_SPINNER_CHANGE) {
            takeChannel(id - IDC_FIRST_SPIN, !HIWORD(wParam));
        } else if (message == CC_SPINNER_BUTTONUP) {
            client->ButtonUp(HIWORD(wParam));
        } else if (message == WM_COMMAND && (id == IDOK || id == IDCANCEL)) {
            id == IDOK ? client->OnOK(toDisplay(Color(color))) : cancel();
            Disconnect();
        } else if (message == WM_DESTROY) {
            client->BeingDestroyed(GetPosition());
        }
        return FALSE;
    }

private:
    Held<ISpinnerControl> spinnerOf(const int channel) const {
        return Held<ISpinnerControl>(GetISpinner(GetDlgItem(dialog, IDC_FIRST_SPIN + channel)));
    }

    void takeChannel(const int channel, const bool isFinal) {
        color[channel] = spinnerOf(channel)->GetFVal() / FULL_SCALE;
        RefreshUI();
        client->ColorChanged(color, isFinal);
    }

    void cancel() {
        if (color != firstColor) {
            client->ColorChanged(firstColor, TRUE);
        }
        client->OnCancel();
    }

    HWND dialog = nullptr;
    HSVCallback* client = nullptr;
    AColor color;
    AColor firstColor;
};

} // namespace

std::unique_ptr<ColorPicker> newPlainPicker(const HWND owner, const AColor& color, HSVCallback& client,
                                            const MSTR& name) {
    auto picker = std::make_unique<PlainPicker>(owner);
    picker->InstallNewCB(color, &client, name);
    return picker;
}

} // namespace HostStandin
