#pragma once

// Render Setup with the renderer's pages, opened as on first use.

#include "tamrixmax/core/environment.h"
#include "tests/support/gui/user.h"
#include "tests/support/render/rendertest.h"

#include <host/custcontrols.h>
#include <host/interface.h>
#include <host/rendersetup.h>
#include <host/rollup.h>
#include <windows/display.h>
#include <windows/window.h>

#include <stdexcept>
#include <vector>

namespace Testing {

class RenderSetup : public RenderTest {
protected:
    /// Each test starts as on first use: with the default open rollouts, on the first page.
    RenderSetup() {
        Tamrix::MaxEnvironment::get().setDialogState(9006, u"");
        Tamrix::MaxEnvironment::get().setDialogState(9005, u"Common");
    }
    ~RenderSetup() override { GetCOREInterface()->CloseRenderDialog(); }

public:
    static ITabbedDialog* dialog() {
        auto* const manager = static_cast<ITabbedDialogManager*>(GetCOREInterface(TAB_DIALOG_MANAGER_ID));
        return manager->GetTabbedDialog(TAB_DIALOG_REND_ID);
    }

    static void open() {
        GetCOREInterface()->OpenRenderDialog();
        settle();
    }

    static IRollupWindow& page(const MSTR& name) {
        for (int i = 0; i < dialog()->GetNbPages(); ++i) {
            if (dialog()->GetPage(i)->GetName() == name) {
                return *dialog()->GetPage(i)->GetRollupWindow();
            }
        }
        throw std::runtime_error("no page " + name.ToUTF8());
    }

    static std::vector<MSTR> titles(const MSTR& name) {
        IRollupWindow& rollup = page(name);
        std::vector<MSTR> shown;
        for (int i = 0; i < rollup.GetNumPanels(); ++i) {
            shown.push_back(rollup.GetPanelTitle(i));
        }
        return shown;
    }

    static int panelOf(IRollupWindow& rollup, const MSTR& title) {
        for (int i = 0; i < rollup.GetNumPanels(); ++i) {
            if (rollup.GetPanelTitle(i) == title) {
                return i;
            }
        }
        return -1;
    }

    /// Collapses the other rollouts of the page, so that the mouse reaches every control of this one.
    static void showAlone(const MSTR& name, const MSTR& title) {
        IRollupWindow& rollup = page(name);
        for (int i = 0; i < rollup.GetNumPanels(); ++i) {
            rollup.SetPanelOpen(i, rollup.GetPanelTitle(i) == title);
        }
        settle();
        // Back to the top: a page scrolled further than it now reaches would leave its controls astray.
        const HWND shown = rollout(name, title);
        RECT before = {};
        RECT after = {};
        do {
            GetWindowRect(shown, &before);
            click(pointIn(dialog()->GetHWnd(), 8, 60), MouseButton::WHEEL_UP);
            settle();
            GetWindowRect(shown, &after);
        } while (after.top != before.top);
    }

    /// Turns the mouse wheel over the page until the control is in sight, as the user would. Answers the control.
    static HWND reach(const HWND control) {
        const HWND window = dialog()->GetHWnd();
        RECT view = {};
        GetWindowRect(window, &view);
        constexpr int TAB_ROW = 40;
        constexpr int MOST_TURNS = 60;
        for (int turn = 0; turn < MOST_TURNS; ++turn) {
            RECT bounds = {};
            GetWindowRect(control, &bounds);
            if (bounds.bottom > view.bottom) {
                click(pointIn(window, 8, TAB_ROW + 20), MouseButton::WHEEL_DOWN);
            } else if (bounds.top < view.top + TAB_ROW) {
                click(pointIn(window, 8, TAB_ROW + 20), MouseButton::WHEEL_UP);
            } else {
                break;
            }
        }
        settle();
        return control;
    }

    static bool enabled(const HWND page, const int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
    static bool visible(const HWND page, const int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; }

    /// The text on a custom button.
    static std::u16string caption(const HWND page, const int id) {
        ICustButton* const button = GetICustButton(GetDlgItem(page, id));
        MSTR text;
        button->GetText(text);
        ReleaseICustButton(button);
        return text.data();
    }

    /// The page of the rollout with this title.
    static HWND rollout(const MSTR& name, const MSTR& title) {
        IRollupWindow& rollup = page(name);
        return rollup.GetPanelDlg(panelOf(rollup, title));
    }
};

} // namespace Testing
