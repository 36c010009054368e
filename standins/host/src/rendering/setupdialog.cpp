#include <host/interface.h>
#include <host/paramdialogs.h>
#include <host/render.h>
#include <host/rendersetup.h>
#include <host/subsystem.h>
#include <windows/controls.h>
#include <windows/dialogtemplate.h>
#include <windows/display.h>
#include <windows/messages.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace HostStandin {
namespace {

constexpr int IDC_FIRST_TAB = 200;
constexpr int IDC_FIRST_PAGE = 300;
constexpr int COMMON_WIDTH = 280;
/// Room for the arrows of spinners side by side, beyond the width that a page asks for.
constexpr int PAGE_MARGIN = 160;
constexpr int PAGE_HEIGHT = 420;
constexpr int COMMON_ORDER = 0;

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

/// The host's own tab, which offers itself to the renderer.
class HostTab final : public ITabDialogPluginTab {
public:
    SClass_ID SuperClassID() override { return RENDERER_CLASS_ID; }
    Class_ID ClassID() override { return TAB_COMMON_ID; }
};

class Page final : public ITabPage {
public:
    Page(MSTR name, const Class_ID& id, const int width, const int order)
        : name(std::move(name)), id(id), width(width), order(order) {}

    Class_ID GetPageID() override { return id; }
    MSTR GetName() override { return name; }
    IRollupWindow* GetRollupWindow() override { return rollup; }

    MSTR name;
    Class_ID id;
    int width;
    int order;
    IRollupWindow* rollup = nullptr;
};

INT_PTR dialogProcedure(HWND, UINT message, WPARAM wParam, LPARAM);

class SetupDialog final : public Subsystem, public ITabbedDialog, public IRendParams {
public:
    SetupDialog() : Subsystem(u"RenderSetup", Stage::RENDERING) {}

    HWND GetHWnd() override { return window; }
    IRollupWindow* GetPageRollup(const int page) override {
        return page >= 0 && page < GetNbPages() ? pages[page]->rollup : nullptr;
    }

    ITabPage* AddPage(const MCHAR* name, DLGPROC, const Class_ID& id, ITabDialogPluginTab*, int, const int width, int,
                      int, const int order, int) override {
        if (window || GetPage(id)) {
            return nullptr;
        }
        const auto place = std::ranges::upper_bound(pages, order, {}, [](const auto& page) { return page->order; });
        return pages.insert(place, std::make_unique<Page>(name, id, width, order))->get();
    }
    int GetNbPages() override { return static_cast<int>(pages.size()); }
    ITabPage* GetPage(const int index) override {
        return index >= 0 && index < GetNbPages() ? pages[index].get() : nullptr;
    }
    ITabPage* GetPage(const Class_ID& id) override {
        const auto found = std::ranges::find(pages, id, [](const auto& page) { return page->id; });
        return found == pages.end() ? nullptr : found->get();
    }
    ITabPage* CurrentPage() override { return window ? pages[current].get() : nullptr; }
    bool Switch(const Class_ID& id) override {
        const auto found = std::ranges::find(pages, id, [](const auto& page) { return page->id; });
        if (!window || found == pages.end()) {
            return false;
        }
        showPage(static_cast<int>(found - pages.begin()));
        return true;
    }

    TimeValue GetTime() override { return GetCOREInterface()->GetTime(); }
    IRollupWindow* GetIRollup() override { return GetPageRollup(0); }
    ITabbedDialog* GetTabbedDialog() override { return this; }

    void open() {
        pages.clear();
        AddPage(u"Common", nullptr, TAB_COMMON_ID, nullptr, -1, COMMON_WIDTH, 0, 0, COMMON_ORDER, -1);
        Renderer* const renderer = GetCOREInterface()->GetProductionRenderer();
        tabs = renderer ? dynamic_cast<ITabDialogObject*>(renderer->GetInterface(TAB_DIALOG_OBJECT_INTERFACE_ID))
                        : nullptr;
        HostTab hostTab;
        if (tabs) {
            tabs->AddTabToDialog(this, &hostTab);
        }
        window = CreateDialogIndirectParamW(nullptr, &frame(), GetCOREInterface()->GetMAXHWnd(), dialogProcedure, 0);
        if (!window) {
            pages.clear();
            return;
        }
        for (int i = 0; i < GetNbPages(); ++i) {
            pages[i]->rollup = ::GetIRollup(GetDlgItem(window, IDC_FIRST_PAGE + i));
            ICustButton* const tab = GetICustButton(GetDlgItem(window, IDC_FIRST_TAB + i));
            tab->SetType(CBT_CHECK);
            ReleaseICustButton(tab);
        }
        addCommonParameters();
        showPage(0);
        parameters = renderer ? renderer->CreateParamDialog(this, FALSE) : nullptr;
        if (tabs) {
            tabs->Activate(this);
        }
        ShowWindow(window, SW_SHOW);
    }

    void commit() const {
        if (!window) {
            return;
        }
        for (const Option& option : OPTIONS) {
            (GetCOREInterface()->*option.set)(IsDlgButtonChecked(pages[0]->rollup->GetPanelDlg(0), option.checkBox));
        }
        if (parameters) {
            parameters->AcceptParams();
        }
    }

    void close() {
        if (!window) {
            return;
        }
        if (tabs) {
            tabs->Deactivate(this);
        }
        if (parameters) {
            std::exchange(parameters, nullptr)->DeleteThis();
        }
        for (const auto& page : pages) {
            ReleaseIRollup(std::exchange(page->rollup, nullptr));
        }
        DestroyWindow(std::exchange(window, nullptr));
        pages.clear();
        tabs = nullptr;
    }

    void onTab(const int index) {
        if (index >= 0 && index < GetNbPages()) {
            showPage(index);
        }
    }

    void clearScene() override { close(); }

private:
    const DialogTemplate& frame() {
        DialogItems tabButtons;
        DialogItems rollups;
        int width = COMMON_WIDTH;
        for (int i = 0; i < GetNbPages(); ++i) {
            tabButtons.push_back(Dlg::custButton(IDC_FIRST_TAB + i, pages[i]->name.str()));
            rollups.push_back(Dlg::control(ROLLUPWINDOWCLASS, IDC_FIRST_PAGE + i).height(PAGE_HEIGHT).fills());
            width = std::max(width, pages[i]->width + PAGE_MARGIN);
        }
        layout = DialogTemplate{{Dlg::row(tabButtons), Dlg::overlay(rollups).fills()}, u"Render Setup", width};
        return layout;
    }

    void addCommonParameters() const {
        DialogItems checkBoxes;
        for (const Option& option : OPTIONS) {
            checkBoxes.push_back(Dlg::checkBox(option.checkBox, option.caption));
        }
        IRollupWindow* const common = pages[0]->rollup;
        common->AppendRollup(DialogTemplate{{Dlg::group(u"Options", checkBoxes)}}, 0, nullptr, u"Common Parameters");
        for (const Option& option : OPTIONS) {
            CheckDlgButton(common->GetPanelDlg(0), option.checkBox, (GetCOREInterface()->*option.get)() != FALSE);
        }
    }

    void showPage(const int index) {
        current = index;
        for (int i = 0; i < GetNbPages(); ++i) {
            ShowWindow(GetDlgItem(window, IDC_FIRST_PAGE + i), i == index ? SW_SHOW : SW_HIDE);
            ICustButton* const tab = GetICustButton(GetDlgItem(window, IDC_FIRST_TAB + i));
            tab->SetCheck(i == index);
            ReleaseICustButton(tab);
        }
    }

    HWND window = nullptr;
    std::vector<std::unique_ptr<Page>> pages;
    int current = 0;
    ITabDialogObject* tabs = nullptr;
    RendParamDlg* parameters = nullptr;
    DialogTemplate layout;
} setupDialog;

INT_PTR dialogProcedure(HWND, const UINT message, const WPARAM wParam, LPARAM) {
    if (message == WM_CLOSE) {
        GetCOREInterface()->CloseRenderDialog();
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) >= IDC_FIRST_TAB && LOWORD(wParam) < IDC_FIRST_PAGE) {
        setupDialog.onTab(LOWORD(wParam) - IDC_FIRST_TAB);
        return TRUE;
    }
    return FALSE;
}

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
