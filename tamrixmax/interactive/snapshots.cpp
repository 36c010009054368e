#include "tamrixmax/interactive/snapshots.h"

#include "tamrixmax/parsers/cameraparser/owncamera.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/object.h>
#include <host/rendersetup.h>
#include <host/viewport.h>
#include <windows/controls.h>

namespace Tamrix {

namespace {

bool nearlyEqual(const float x, const float y) {
    constexpr float TOLERANCE = 1e-4f;
    constexpr float SMALLEST_SCALE = 1e-6f;
    return std::abs(x - y) / std::max({std::abs(x), std::abs(y), SMALLEST_SCALE}) <= TOLERANCE;
}

bool nearlyEqual(const Matrix3& a, const Matrix3& b) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!nearlyEqual(a.GetRow(row)[column], b.GetRow(row)[column])) {
                return false;
            }
        }
    }
    return true;
}

bool sameRect(const RECT& a, const RECT& b) {
    return std::minmax(a.left, a.right) == std::minmax(b.left, b.right) &&
           std::minmax(a.top, a.bottom) == std::minmax(b.top, b.bottom);
}

/// The rollout of the render-setup dialog that holds the three options; null while the dialog is closed.
HWND findRenderOptionsPanel() {
    static auto* const dialogs = static_cast<ITabbedDialogManager*>(GetCOREInterface(TAB_DIALOG_MANAGER_ID));
    ITabbedDialog* const dialog = dialogs ? dialogs->GetTabbedDialog(TAB_DIALOG_REND_ID) : nullptr;
    IRollupWindow* const rollup = dialog ? dialog->GetPageRollup(0) : nullptr;
    for (int i = 0; rollup && i < rollup->GetNumPanels(); ++i) {
        const HWND panel = rollup->GetPanelDlg(i);
        if (GetDlgItem(panel, IDC_RENDER_HIDDEN) && GetDlgItem(panel, IDC_RENDER_DISPLACEMENT) &&
            GetDlgItem(panel, IDC_RENDER_ATMOSPHERICS)) {
            return panel;
        }
    }
    return nullptr;
}

} // namespace

ViewSnapshot takeViewSnapshot() {
    ViewExp& viewport = GetCOREInterface()->GetActiveViewExp();
    ViewSnapshot view;
    view.params = Utils::makeViewParams(&viewport, view.camera);
    view.cameraMod = findCameraMod(view.camera);
    view.safeFrame = Utils::getSafeFrameRect(&viewport);
    view.region = viewport.GetRegionRect();
    view.blowup = viewport.GetBlowupRect();
    return view;
}

bool sameView(const ViewSnapshot& a, const ViewSnapshot& b) {
    return a.camera == b.camera && a.cameraMod == b.cameraMod && nearlyEqual(a.params.affineTM, b.params.affineTM) &&
           a.params.projType == b.params.projType && nearlyEqual(a.params.distance, b.params.distance) &&
           nearlyEqual(a.params.fov, b.params.fov) && nearlyEqual(a.params.zoom, b.params.zoom) &&
           a.safeFrame == b.safeFrame && sameRect(a.region, b.region) && sameRect(a.blowup, b.blowup);
}

ExcludedNodes cameraVisibilityOverride(INode* const camera) {
    const TimeValue t = GetCOREInterface()->GetTime();
    ITamrixCamera* const ours = findTamrixCamera(camera, t);
    return ours ? ours->getVisibilityOverride(t).valueOr(ExcludedNodes()) : ExcludedNodes();
}

EnvironmentSnapshot takeEnvironmentSnapshot(const TimeValue t) {
    Interface& host = *GetCOREInterface();
    Interval valid = FOREVER;
    return {host.GetBackGround(t, valid), host.GetUseEnvironmentMap() != FALSE, host.GetEnvironmentMap()};
}

RenderOptionFlags readRenderOptionFlags() {
    if (const HWND panel = findRenderOptionsPanel()) {
        const auto isChecked = [panel](const int id) { return IsDlgButtonChecked(panel, id) == BST_CHECKED; };
        return {isChecked(IDC_RENDER_HIDDEN), isChecked(IDC_RENDER_DISPLACEMENT), isChecked(IDC_RENDER_ATMOSPHERICS)};
    }
    Interface& host = *GetCOREInterface();
    return {host.GetRendHidden() != FALSE, host.GetRendDisplacement() != FALSE, host.GetRendAtmosphere() != FALSE};
}

} // namespace Tamrix
