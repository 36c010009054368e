#include "tamrixmax/rendersetup/rendparamdlg.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmax/rendersetup/tabmanager.h"
#include "tamrixmax/settings/systemsettings.h"

#include <engine/propertyids.h>
#include <host/interface.h>
#include <host/rendersetup.h>
#include <host/rollup.h>

namespace Tamrix {

namespace {

constexpr int OPEN_STATE_KEY = ROLLOUT_OPEN_STATES;
/// Development, GI Cache and Distributed Rendering start collapsed.
constexpr int COLLAPSED_AT_FIRST[] = {ROLLOUT_DEVEL, ROLLOUT_GI_CACHE, ROLLOUT_DR};
/// Without a title bar, so that they cannot be collapsed.
constexpr int BORDERLESS[] = {ROLLOUT_PERFORMANCE_STICKY, ROLLOUT_SYSTEM};

/// One character per rollout, "1" for expanded; a text too short is replaced by the defaults, and saved.
String readOpenStates() {
    MaxEnvironment& environment = MaxEnvironment::get();
    if (const Optional<String> stored = environment.getDialogState(OPEN_STATE_KEY);
        stored && stored->size() >= ROLLOUT_COUNT) {
        return *stored;
    }
    std::u16string states(ROLLOUT_COUNT, u'1');
    for (const int id : COLLAPSED_AT_FIRST) {
        states[id] = u'0';
    }
    environment.setDialogState(OPEN_STATE_KEY, String(std::u16string_view(states)));
    environment.saveSystemSettings();
    return String(std::u16string_view(states));
}

} // namespace

TamrixRendParamDlg::TamrixRendParamDlg(IRendParams* const params, const bool inProgress, TamrixMax& renderer)
    : renderer(&renderer), params(params) {
    if (!inProgress) {
        tabManager = std::make_unique<TabManager>(*this, renderer);
    }
}

TamrixRendParamDlg::~TamrixRendParamDlg() {
    while (!open.empty()) {
        closeRollout(open.begin()->first);
    }
    tabManager.reset();
    renderer->forgetParamDialog(this);
}

IRollupWindow* TamrixRendParamDlg::findRollupWindow(const int page) const {
    TAMRIX_CHECK(page >= PAGE_SCENE && page <= PAGE_SYSTEM);
    ITabbedDialog* const tabbed = params ? params->GetTabbedDialog() : nullptr;
    ITabPage* const found = tabbed ? tabbed->GetPage(getTabTable()[page].id) : nullptr;
    return found ? found->GetRollupWindow() : nullptr;
}

void TamrixRendParamDlg::openRollout(std::unique_ptr<Abstract::Rollout> rollout) {
    IRollupWindow* const rollup = findRollupWindow(rollout->getPage());
    if (!rollup || !findRollupWindow(PAGE_SCENE)) {
        return;
    }
    rollout->setTooltipsEnabled(MaxEnvironment::get().getSystemSettings().getBool(Prop::TOOLTIPS_ENABLE));
    const String states = readOpenStates();
    const int id = rollout->getRolloutId();
    const bool borderless = std::ranges::find(BORDERLESS, id) != std::end(BORDERLESS);
    const DWORD flags = borderless ? ROLLUP_NOBORDER | DONTAUTOCLOSE : states[id] != u'1' ? APPENDROLL_CLOSED : 0;
    const int index =
        rollup->AppendRollup(rollout->getTemplate(), rollout->getDialogId(), Abstract::Rollout::dialogProc,
                             rollout->getTitle().cStr(), reinterpret_cast<LPARAM>(rollout.get()), flags, 0);
    const HWND page = rollup->GetPanelDlg(index);
    Abstract::Rollout& opened = *rollout;
    open[id] = {std::move(rollout), page};
    rollup->Show();
    opened.updateEnableStates();
}

void TamrixRendParamDlg::closeRollout(const int rolloutId) {
    const auto found = open.find(rolloutId);
    if (found == open.end()) {
        return;
    }
    if (IRollupWindow* const rollup = findRollupWindow(found->second.first->getPage())) {
        const int index = rollup->GetPanelIndex(found->second.second);
        std::u16string states(readOpenStates().view());
        states[rolloutId] = index >= 0 && rollup->IsPanelOpen(index) ? u'1' : u'0';
        MaxEnvironment::get().setDialogState(OPEN_STATE_KEY, String(std::u16string_view(states)));
        MaxEnvironment::get().saveSystemSettings();
        if (index >= 0) {
            rollup->DeleteRollup(index, 1);
        }
        open.erase(found);
        rollup->Show();
    } else {
        open.erase(found);
    }
}

Abstract::Rollout* TamrixRendParamDlg::findRollout(const int rolloutId) const {
    const auto found = open.find(rolloutId);
    return found == open.end() ? nullptr : found->second.first.get();
}

void TamrixRendParamDlg::setRolloutOpen(const int rolloutId, const bool expanded) {
    const auto found = open.find(rolloutId);
    if (found == open.end()) {
        return;
    }
    if (IRollupWindow* const rollup = findRollupWindow(found->second.first->getPage())) {
        rollup->SetPanelOpen(rollup->GetPanelIndex(found->second.second), expanded);
    }
}

void TamrixRendParamDlg::showPage(const int page) {
    TAMRIX_CHECK(page >= 0 && page < int(getTabTable().size()));
    if (ITabbedDialog* const tabbed = params ? params->GetTabbedDialog() : nullptr) {
        tabbed->Switch(getTabTable()[page].id);
    }
}

void TamrixRendParamDlg::setTooltipsEnabled(const bool enabled) {
    for (auto& [id, entry] : open) {
        entry.first->setTooltipsEnabled(enabled);
    }
}

void TamrixRendParamDlg::updateRollout(const PropertyId id) {
    for (auto& [rolloutId, entry] : open) {
        if (Abstract::Widget* const widget = entry.first->findWidget(id)) {
            widget->updateControl(renderer->getSettings(), GetCOREInterface()->GetTime());
            return;
        }
    }
}

void TamrixRendParamDlg::updateAllRollouts() {
    for (auto& [id, entry] : open) {
        entry.first->onPaint();
    }
}

void TamrixRendParamDlg::updateEngineRollouts() {
    if (tabManager) {
        tabManager->updateEngineRollouts();
    }
}

std::vector<Abstract::Rollout*> TamrixRendParamDlg::getOpenRollouts() const {
    std::vector<Abstract::Rollout*> rollouts;
    for (const auto& [id, entry] : open) {
        rollouts.push_back(entry.first.get());
    }
    return rollouts;
}

} // namespace Tamrix
