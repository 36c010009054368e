#include "tamrixmaxutils/volumegrid/rolloutparts.h"

#include "tamrixmaxshared/ui/dlgprocbase.h"

#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>
#include <windows/window.h>

#include <algorithm>

namespace Tamrix::VolumeGridRollouts {
namespace {

/// The statistics field shows this many lines before it scrolls.
constexpr int STATISTICS_LINES = 18;

using namespace Dlg;
// clang-format off
const DialogResource STATISTICS_DIALOG(IDD_STATISTICS, {
    textArea(Control::STATISTICS, STATISTICS_LINES).styled(ES_READONLY | WS_VSCROLL),
});
// clang-format on

class VolumeGridStatsDlgProc final : public DlgProcBase {
    void onPaint(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        const VolumeGrid* const grid = gridOf(block);
        if (!grid) {
            return;
        }
        const String text = grid->buildStatisticsText();
        SetDlgItemTextW(dialog, Control::STATISTICS, text.cStr());
        const int lines = 1 + int(std::count(text.begin(), text.end(), u'\n'));
        ShowScrollBar(GetDlgItem(dialog, Control::STATISTICS), SB_VERT, lines > STATISTICS_LINES);
    }
};

} // namespace

DlgProcBase& statisticsProc() {
    static VolumeGridStatsDlgProc proc;
    return proc;
}

} // namespace Tamrix::VolumeGridRollouts
