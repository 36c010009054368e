#include <host/interface.h>
#include <host/rendersetup.h>
#include <host/subsystem.h>
#include <windows/controls.h>
#include <windows/dialogtemplate.h>
#include <windows/display.h>
#include <windows/messages.h>

namespace HostStandin {
namespace {

constexpr int IDC_COMMON_PAGE = 100;

struct Option {
    int checkBox;
    const MCHAR* caption;
    BOOL (Interface::*get)();
    void (Interface::*set)(BOOL);
};

constexpr Option OPTIONS[] = {
    {IDC_RENDER_ATMOSPHERICS, u"Atmospherics", &Interface::GetRendAtmosphere, &Interface::SetRendAtmosphere},
    {IDC_RENDER_DISPLACEMENT, u"Displacement", &Interface::GetRendDisplacement, &Interface::SetRendDisplacement},
    {IDC_RENDER_HIDDEN, u"Render Hidden Geometry", &Interface::GetRendHidden, &Interface::SetRendHidden},
};

INT_PTR commitOnClose(HWND, const UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) {
        GetCOREInterface()->CloseRenderDialog();
    }
    return message == WM_CLOSE;
}

class SetupDialog final : public Subsystem, public ITabbedDialog {
public:
    SetupDialog() : Subsystem(u"RenderSetup", Stage::RENDERING) {}

    HWND GetHWnd() override { return window; }
    IRollupWindow* GetPageRollup(const int page) override { return page == 0 ? rollup : nullptr; }

    void open() {
        const DialogTemplate frame{
            {Dlg::control(ROLLUPWINDOWCLASS, IDC_COMMON_PAGE).height(150).fills()}, u"Render Setup", 280};
        window = CreateDialogIndirectParamW(nullptr, &frame, GetCOREInterface()->GetMAXHWnd(), commitOnClose, 0);
        if (!window) {
            return;
        }
        DialogItems checkBoxes;
        for (const Option& option : OPTIONS) {
            checkBoxes.push_back(Dlg::checkBox(option.checkBox, option.caption));
        }
        rollup = GetIRollup(GetDlgItem(window, IDC_COMMON_PAGE));
        rollup->AppendRollup(DialogTemplate{{Dlg::group(u"Options", checkBoxes)}}, 0, nullptr, u"Common Parameters");
        for (const Option& option : OPTIONS) {
            CheckDlgButton(rollup->GetPanelDlg(0), option.checkBox, (GetCOREInterface()->*option.get)() != FALSE);
        }
        ShowWindow(window, SW_SHOW);
    }

    void commit() const {
        for (const Option& option : window ? std::span(OPTIONS) : std::span<const Option>()) {
            (GetCOREInterface()->*option.set)(IsDlgButtonChecked(rollup->GetPanelDlg(0), option.checkBox));
        }
    }

    void close() {
        if (window) {
            ReleaseIRollup(std::exchange(rollup, nullptr));
            DestroyWindow(std::exchange(window, nullptr));
        }
    }

    void clearScene() override { close(); }

private:
    HWND window = nullptr;
    IRollupWindow* rollup = nullptr;
} setupDialog;

class DialogManager final : public ITabbedDialogManager {
public:
    DialogManager() : ITabbedDialogManager(TAB_DIALOG_MANAGER_ID, u"tabbedDialogs", {}, nullptr, FP_CORE, {}) {}

    ITabbedDialog* GetTabbedDialog(const Class_ID& dialog) override {
        return dialog == TAB_DIALOG_REND_ID && setupDialog.GetHWnd() ? &setupDialog : nullptr;
    }
} dialogManager;

} // namespace
} // namespace HostStandin

using HostStandin::setupDialog;

void Interface::OpenRenderDialog() {
    if (!setupDialog.GetHWnd()) {
        setupDialog.open();
    }
}

void Interface::CommitRenderDialogParameters() {
    setupDialog.commit();
}

void Interface::CloseRenderDialog() {
    setupDialog.commit();
    setupDialog.close();
}
