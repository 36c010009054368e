#pragma once

// The renderer's part of the host's Render Setup dialog: the open rollouts, and their refresh after changes.

#include "tamrixmax/rendersetup/rollout.h"

#include <host/paramdialogs.h>

#include <map>
#include <memory>

class IRollupWindow;

namespace Tamrix {

class TabManager;
class TamrixMax;

class TamrixRendParamDlg final : public RendParamDlg {
public:
    /// A dialog made while a render runs has no rollouts.
    TamrixRendParamDlg(IRendParams* params, bool inProgress, TamrixMax& renderer);
    ~TamrixRendParamDlg() override;

    // Every change is stored by the widgets as it is made.
    void AcceptParams() override {}
    void RejectParams() override {}
    void DeleteThis() override { delete this; }

    /// Appends the rollout to its page, and owns it.
    void openRollout(std::unique_ptr<Abstract::Rollout> rollout);
    /// Records whether it was open, and deletes it.
    void closeRollout(int rolloutId);
    bool isOpen(int rolloutId) const { return open.contains(rolloutId); }
    /// Null unless it is open.
    Abstract::Rollout* findRollout(int rolloutId) const;
    void setRolloutOpen(int rolloutId, bool expanded);
    /// Switches the host's dialog to the page of that row of the tab table.
    void showPage(int page);
    void setTooltipsEnabled(bool enabled);

    /// Refreshes the control of the setting, in the first open rollout that has one.
    void updateRollout(PropertyId id);
    void updateAllRollouts();
    /// Opens and closes the rollouts of the render engine and the solvers, then re-runs every enable rule.
    void updateEngineRollouts();

    /// In the order of their ids.
    std::vector<Abstract::Rollout*> getOpenRollouts() const;
    TabManager* getTabManager() const { return tabManager.get(); }
    IRendParams* getParams() const { return params; }
    /// Null when the host's dialog has no such page.
    IRollupWindow* findRollupWindow(int page) const;

private:
    TamrixMax* renderer;
    IRendParams* params;
    std::unique_ptr<TabManager> tabManager;
    std::map<int, std::pair<std::unique_ptr<Abstract::Rollout>, HWND>> open;
};

} // namespace Tamrix
