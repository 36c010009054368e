#include "tests/support/host/rollouts.h"

#include "tests/support/gui/screen.h"
#include "tests/support/gui/testframe.h"

#include <host/node.h>
#include <host/paramblock.h>
#include <host/parammap.h>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/input.h>

using namespace HostStandin;

namespace Testing {

namespace {

int indexOf(const std::vector<MSTR>& items, const MSTR& item) {
    const auto found = std::ranges::find(items, item);
    if (found == items.end()) {
        throw std::invalid_argument("There is no \"" + item.ToUTF8() + "\" among " + testing::PrintToString(items));
    }
    return static_cast<int>(found - items.begin());
}

void answer(const HWND dialog, const std::vector<MSTR>& rows, const std::optional<bool> includes) {
    const RolloutControl list(GetDlgItem(dialog, IDC_CHOICE_LIST));
    const std::vector<MSTR> offered = list.items();
    std::vector<int> selected;
    for (const MSTR& row : rows) {
        if (std::ranges::count(offered, row) > 0) {
            selected.push_back(indexOf(offered, row));
        } else {
            ADD_FAILURE() << row.ToUTF8() << " is not among " << testing::PrintToString(offered);
        }
    }
    list.selectRows(selected);
    if (includes) {
        RolloutControl(GetDlgItem(dialog, *includes ? IDC_CHOICE_INCLUDE : IDC_CHOICE_EXCLUDE)).click();
    }
}

} // namespace

bool RolloutControl::isInReach() const {
    const bool usable = isEnabled() && isVisible();
    EXPECT_TRUE(usable) << "the control " << GetDlgCtrlID(window) << " is disabled or hidden";
    return usable;
}

bool RolloutControl::isComboBox() const {
    WCHAR name[32] = {};
    GetClassNameW(window, name, std::size(name));
    return MSTR(name).EqualsNoCase(u"COMBOBOX");
}

void RolloutControl::sendCommand(const WORD notification) const {
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), notification),
                 reinterpret_cast<LPARAM>(window));
    pumpPending();
}

void RolloutControl::click() const {
    if (isInReach()) {
        SendMessageW(window, BM_CLICK, 0, 0);
        pumpPending();
    }
}

void RolloutControl::rightClick() const {
    if (isInReach()) {
        SendMessageW(window, WM_RBUTTONDOWN, 0, 0);
        SendMessageW(window, WM_RBUTTONUP, 0, 0);
        pumpPending();
    }
}

void RolloutControl::type(const MSTR& text) const {
    if (isInReach()) {
        SetWindowTextW(window, text);
        SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
        pumpPending();
    }
}

void RolloutControl::choose(const MSTR& item) const {
    if (isInReach()) {
        SendMessageW(window, CB_SETCURSEL, indexOf(items(), item), 0);
        sendCommand(CBN_SELCHANGE);
    }
}

void RolloutControl::selectRows(const std::vector<int>& rows) const {
    if (isInReach()) {
        const bool allowsSeveral = GetWindowLongPtrW(window, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
        allowsSeveral ? SendMessageW(window, LB_SETSEL, FALSE, -1) : SendMessageW(window, LB_SETCURSEL, -1, 0);
        for (const int row : rows) {
            allowsSeveral ? SendMessageW(window, LB_SETSEL, TRUE, row) : SendMessageW(window, LB_SETCURSEL, row, 0);
        }
        sendCommand(LBN_SELCHANGE);
    }
}

void RolloutControl::pickColor(const Color& color) const {
    if (isInReach()) {
        chooseColor(window, color);
        pumpPending();
    }
}

bool RolloutControl::drop(ReferenceTarget& thing) const {
    return isInReach() && dropOn(window, thing);
}

bool RolloutControl::pick(INode& node) const {
    if (!isChecked()) {
        click();
    }
    return pickByName(node);
}

bool RolloutControl::isEnabled() const {
    pumpPending();
    return IsWindowEnabled(window);
}

bool RolloutControl::isVisible() const {
    pumpPending();
    return IsWindowVisible(window);
}

bool RolloutControl::isChecked() const {
    pumpPending();
    return SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

MSTR RolloutControl::text() const {
    pumpPending();
    if (!isComboBox()) {
        return textOf(window);
    }
    const LRESULT selected = SendMessageW(window, CB_GETCURSEL, 0, 0);
    return selected < 0 ? MSTR() : items().at(selected);
}

std::vector<MSTR> RolloutControl::items() const {
    pumpPending();
    const bool isCombo = isComboBox();
    std::vector<MSTR> texts;
    for (int i = 0; i < SendMessageW(window, isCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0); ++i) {
        std::u16string text(SendMessageW(window, isCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0), u'\0');
        SendMessageW(window, isCombo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        texts.emplace_back(text);
    }
    return texts;
}

Color RolloutControl::color() const {
    pumpPending();
    IColorSwatch* swatch = GetIColorSwatch(window);
    if (!swatch) {
        throw std::invalid_argument("The control is no colour swatch");
    }
    const Color shown(swatch->GetAColor());
    ReleaseIColorSwatch(swatch);
    return shown;
}

MSTR RolloutControl::tooltip() const {
    pumpPending();
    return WindowsStandin::tooltipOf(window);
}

Rollouts::Rollouts(ReferenceTarget& thing) : editor(edit(thing)) {
    openAll();
}

Rollouts::Rollouts(INode& node) {
    GetCOREInterface()->SelectNode(&node);
    GetCOREInterface()->SetCommandPanelTaskMode(TASK_MODE_MODIFY);
    openAll();
}

Rollouts::~Rollouts() {
    closeEditor(editor);
    pumpPending();
}

void Rollouts::openAll() {
    IRollupWindow& panels = rollup();
    for (int i = 0; i < panels.GetNumPanels(); ++i) {
        if (!panels.IsPanelOpen(i)) {
            closedTitles.push_back(panels.GetPanelTitle(i));
            panels.SetPanelOpen(i, TRUE);
        }
    }
    pumpPending();
}

IRollupWindow& Rollouts::rollup() const {
    pumpPending();
    if (!rollupOf(editor)) {
        throw std::logic_error("The editor is closed");
    }
    return *rollupOf(editor);
}

ReferenceTarget* Rollouts::edited() const {
    pumpPending();
    return editedIn(editor);
}

RolloutControl Rollouts::param(const ParamID id, const int index) const {
    ReferenceTarget* thing = edited();
    for (int i = 0; thing && i < thing->NumParamBlocks(); ++i) {
        if (IParamBlock2* block = thing->GetParamBlock(i); block && block->IDtoIndex(id) >= 0) {
            return param(*block, id, index);
        }
    }
    throw std::invalid_argument("What is edited has no parameter " + std::to_string(id));
}

RolloutControl Rollouts::param(IParamBlock2& block, const ParamID id, const int index) const {
    const ParamDef& def = block.GetParamDef(id);
    IParamMap2* map = block.GetMap(def.ui.rollout);
    const int controlId = map ? map->GetControlID(id, index) : 0;
    if (const HWND window = controlId != 0 ? GetDlgItem(map->GetHWnd(), controlId) : nullptr) {
        return RolloutControl(window);
    }
    throw std::invalid_argument("No rollout has the control " + std::to_string(index) + " of " + def.int_name.ToUTF8());
}

RolloutControl Rollouts::field(const ParamID id, const int index) const {
    ReferenceTarget* thing = edited();
    for (int i = 0; thing && i < thing->NumParamBlocks(); ++i) {
        if (IParamBlock2* block = thing->GetParamBlock(i); block && block->IDtoIndex(id) >= 0) {
            IParamMap2* map = block->GetMap(block->GetParamDef(id).ui.rollout);
            const int controlId = map ? map->GetEditControlID(id, index) : 0;
            if (const HWND window = controlId != 0 ? GetDlgItem(map->GetHWnd(), controlId) : nullptr) {
                return RolloutControl(window);
            }
        }
    }
    throw std::invalid_argument("No rollout has the edit field " + std::to_string(index) + " of parameter " +
                                std::to_string(id));
}

RolloutControl Rollouts::control(const int id) const {
    IRollupWindow& panels = rollup();
    for (int i = 0; i < panels.GetNumPanels(); ++i) {
        if (const HWND window = GetDlgItem(panels.GetPanelDlg(i), id)) {
            return RolloutControl(window);
        }
    }
    throw std::invalid_argument("No rollout has a control " + std::to_string(id));
}

RolloutControl Rollouts::control(const MSTR& text) const {
    pumpPending();
    std::vector<HWND> windows;
    const auto collect = [](const HWND window, const LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumChildWindows(windowOf(editor), collect, reinterpret_cast<LPARAM>(&windows));
    const auto found = std::ranges::find(windows, text.str(), textOf);
    if (found == windows.end()) {
        throw std::invalid_argument("No control reads \"" + text.ToUTF8() + '"');
    }
    return RolloutControl(*found);
}

std::vector<MSTR> Rollouts::titles() const {
    IRollupWindow& panels = rollup();
    std::vector<MSTR> shown;
    for (int i = 0; i < panels.GetNumPanels(); ++i) {
        if (!panels.IsPanelHidden(i)) {
            shown.push_back(panels.GetPanelTitle(i));
        }
    }
    return shown;
}

HWND Rollouts::page(const MSTR& title) const {
    IRollupWindow& panels = rollup();
    for (int i = 0; i < panels.GetNumPanels(); ++i) {
        if (panels.GetPanelTitle(i) == title) {
            return panels.GetPanelDlg(i);
        }
    }
    throw std::invalid_argument("No rollout is called \"" + title.ToUTF8() + '"');
}

void Rollouts::screenshot(const std::string& file, const MSTR& title) const {
    IRollupWindow& panels = rollup();
    const auto openOnly = [&panels](const HWND wanted) {
        for (int i = 0; i < panels.GetNumPanels(); ++i) {
            panels.SetPanelOpen(i, !wanted || panels.GetPanelDlg(i) == wanted);
        }
    };
    openOnly(title.isNull() ? nullptr : page(title));

    // As tall as the rollouts that are open now, as far as the screen allows.
    constexpr int MARGIN = 30;
    const HWND window = windowOf(editor);
    RECT frame = {}, view = {}, screen = {};
    GetClientRect(window, &frame);
    GetWindowRect(panels.GetHwnd(), &view);
    GetClientRect(GetDesktopWindow(), &screen);
    const int height = frame.bottom - (view.bottom - view.top) + panels.GetContentSize().cy;
    SetWindowPos(window, HWND_TOP, 0, 0, frame.right, std::min(height, screen.bottom - MARGIN), SWP_NOZORDER);
    settle();
    saveScreenshot(window, file);
    openOnly(nullptr);
}

ListAnswer::ListAnswer(const MSTR& title, std::optional<std::vector<MSTR>> rows, const std::optional<bool> includes)
    : user(title.str(), [this, rows = std::move(rows), includes](const HWND dialog) {
          offeredRows = RolloutControl(GetDlgItem(dialog, IDC_CHOICE_LIST)).items();
          if (rows) {
              answer(dialog, *rows, includes);
          }
          SendMessageW(dialog, WM_COMMAND, rows ? IDOK : IDCANCEL, 0);
      }) {}

} // namespace Testing
