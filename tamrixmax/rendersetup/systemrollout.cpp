#include "tamrixlib/io/path.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/dialogs/systemsettingsdialog.h"
#include "tamrixmax/maxapi/tamrixfp.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmax/rendersetup/tabmanager.h"

#include <engine/propertyids.h>
#include <host/interface.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;

enum Control { IDC_SYSTEM_SETTINGS = 2465, IDC_EXPORT_SCENE = 2089 };

void exportScene(Abstract::Rollout&) {
    if (MaxEnvironment::get().isRenderRunning()) {
        return;
    }
    const Io::Path file =
        Utils::filenameSaveDlg(GetCOREInterface()->GetMAXHWnd(), u"Save as", u"Tamrix scene (*.scn)|*.scn",
                               FileSelect::OVERWRITE_PROMPT, getDataFolder() / u"export.scn");
    if (!file.isEmpty()) {
        getTamrixFp().exportScene(file.nativeStr(), false);
    }
}

void openSystemSettings(Abstract::Rollout& rollout);

std::vector<RolloutGroup> layout() {
    return {{u"",
             {{Cell::button(IDC_SYSTEM_SETTINGS, u"System Settings", openSystemSettings)
                   .withTooltip(u"Launches a system settings dialog. All options in this dialog are system-wide, that "
                                u"is they are not saved into the scene, but rather used for all 3ds Max sessions on "
                                u"this machine."),
               Cell::button(IDC_EXPORT_SCENE, u"Export scene...", exportScene)
                   .withTooltip(u"Exports scene data for rendering in the Tamrix Standalone application.")}}}};
}

/// The two buttons at the top of the System page: the machine's own settings, and the export for the standalone
/// renderer.
class SystemRollout final : public GeneratedRollout {
public:
    SystemRollout(const RolloutContext& context, const RolloutRow& row)
        : GeneratedRollout(context.renderer.getSettings(), row, layout()),
          dialog(&context.dialog),
          tabs(&context.tabs) {}

    void onPaint() override { enableControl(IDC_EXPORT_SCENE, !MaxEnvironment::get().isRenderRunning()); }

    /// After OK, the Development rollout and the tooltips follow what was stored.
    void applySystemSettings() const {
        tabs->showRollout(ROLLOUT_DEVEL, getSettings().get(Prop::DEVEL_ENABLE).asBool());
        dialog->setTooltipsEnabled(getSettings().get(Prop::TOOLTIPS_ENABLE).asBool());
    }

private:
    TamrixRendParamDlg* dialog;
    TabManager* tabs;
};

void openSystemSettings(Abstract::Rollout& rollout) {
    auto& own = static_cast<SystemRollout&>(rollout);
    if (SystemSettingsDialog::run(rollout.getHwnd(), rollout.getSettings())) {
        own.applySystemSettings();
    }
}

} // namespace

Abstract::Rollout* makeSystemRollout(const RolloutContext& context, const RolloutRow& row) {
    return new SystemRollout(context, row);
}

} // namespace Tamrix
