#include "tamrixmaxutils/volumegrid/rolloutparts.h"

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/tooltips.h"

#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/ui/shell.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

#include <optional>

namespace Tamrix::VolumeGridRollouts {
namespace {

constexpr const char16_t* HELP_PAGE = u"https://www.tamrix-renderer.com/docs/volume-grid";

using namespace Dlg;
// clang-format off
const DialogResource MAIN_DIALOG(IDD_MAIN, {
    custButton(Control::LOAD, u"Load from file..."),
    custButton(Control::RELOAD, u"Reload from disk"),
    custButton(Control::HELP, u"Online help"),
});
// clang-format on

class VolumeGridMainDlgProc final : public DlgProcBase {
    struct Buttons {
        explicit Buttons(const HWND dialog)
            : load(Utils::getButton(dialog, Control::LOAD)),
              reload(Utils::getButton(dialog, Control::RELOAD)),
              help(Utils::getButton(dialog, Control::HELP)) {}

        Utils::ControlPtr<ICustButton> load, reload, help;
    };

    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override { buttons.emplace(dialog); }
    void onDestroy(TimeValue, IParamBlock2*, HWND) override { buttons.reset(); }

    void onCommand(TimeValue, IParamBlock2* const block, const HWND dialog, const WPARAM command, LPARAM) override {
        VolumeGrid* const grid = gridOf(block);
        if (!grid) {
            return;
        }
        switch (LOWORD(command)) {
        case Control::LOAD:
            if (!grid->isBusy()) {
                const Stack<Io::Path> chosen = Utils::multiFilenameOpenDlg(
                    dialog, u"Select a single file to auto-load sequence OR manually select multiple files",
                    u"OpenVdb file|*.vdb", Io::Path());
                if (!chosen.isEmpty()) {
                    grid->loadFiles(chosen, now());
                }
            }
            break;
        case Control::RELOAD:
            if (!grid->isBusy()) {
                grid->reloadFiles(now());
            }
            break;
        case Control::HELP:
            Utils::openInBrowser(HELP_PAGE);
            break;
        default:
            break;
        }
    }

    void setTooltips(IParamMap2*) override {
        if (!buttons) {
            return;
        }
        Utils::setLocalizedTooltip(
            *buttons->load, u"Loads sequence of OpenVdb files from disk.\nIf one file is selected by the user, the "
                            u"sequence of files will be auto-detected.\nIf more files are selected by the user, only "
                            u"those files are loaded and they are placed into sequence by their alphabetical order.");
        Utils::setLocalizedTooltip(*buttons->reload,
                                   u"Reloads a previously loaded sequence of OpenVdb files from disk.\n\nNote that "
                                   u"files that were previously missing from the sequence will not be loaded.");
    }

    std::optional<Buttons> buttons;
};

} // namespace

DlgProcBase& mainProc() {
    static VolumeGridMainDlgProc proc;
    return proc;
}

} // namespace Tamrix::VolumeGridRollouts
