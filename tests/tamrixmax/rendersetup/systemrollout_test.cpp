#include "tamrixmax/core/environment.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tests/tamrixmax/rendersetup/rendersetuptest.h"

#include <engine/propertyids.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/window.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr int IDC_SYSTEM_SETTINGS = 2465;
constexpr int IDC_EXPORT_SCENE = 2089;
constexpr int IDC_TOOLTIPS = 2388;

class SystemPage : public RenderSetup {
protected:
    static HWND openSystem() {
        open();
        click(GetDlgItem(dialog()->GetHWnd(), 200 + 4));
        settle();
        return rollout(u"System", u"System Settings");
    }
};

TEST_F(SystemPage, SystemSettingsOpensTheDialogAndItsTooltipSwitchReachesEveryRollout) {
    settings().set(Prop::TOOLTIPS_ENABLE, true);
    const HWND page = openSystem();
    const std::vector<Abstract::Rollout*> rollouts = TamrixMax::getActive()->getParamDialog()->getOpenRollouts();
    ASSERT_FALSE(rollouts.empty());
    EXPECT_TRUE(rollouts.front()->areTooltipsEnabled());
    bool shown = false;
    const When user(u"Tamrix System Settings", [&](const HWND settingsDialog) {
        shown = true;
        click(GetDlgItem(settingsDialog, IDC_TOOLTIPS));
        settle();
        click(GetDlgItem(settingsDialog, IDOK));
    });
    click(GetDlgItem(page, IDC_SYSTEM_SETTINGS));
    ASSERT_TRUE(pumpUntil([&] { return shown && !settings().get(Prop::TOOLTIPS_ENABLE).asBool(); }));
    pumpPending();
    for (const Abstract::Rollout* const rollout : TamrixMax::getActive()->getParamDialog()->getOpenRollouts()) {
        EXPECT_FALSE(rollout->areTooltipsEnabled()) << MSTR(rollout->getTitle().cStr()).ToUTF8();
    }
    settings().set(Prop::TOOLTIPS_ENABLE, true);
}

TEST_F(SystemPage, ExportSceneProposesAFileInTheDataFolderAndWaitsForARenderToEnd) {
    const HWND page = openSystem();
    WindowsStandin::ScriptedUser user;
    click(GetDlgItem(page, IDC_EXPORT_SCENE));
    settle();
    ASSERT_EQ(user.fileDialogs().size(), 1u);
    const FileDialogRequest asked = user.fileDialogs()[0];
    EXPECT_EQ(asked.title, u"Save as");
    EXPECT_EQ(asked.filter, u"Tamrix scene (*.scn)|*.scn");
    EXPECT_EQ(asked.fileName, u"export.scn");
    EXPECT_EQ(Io::Path(String(asked.directory.c_str())) / u"export.scn", getDataFolder() / u"export.scn");
    EXPECT_TRUE(asked.askBeforeOverwriting);

    for (const bool running : {true, false}) {
        MaxEnvironment::get().setRenderRunning(running);
        InvalidateRect(page, nullptr, TRUE);
        pumpPending();
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, IDC_EXPORT_SCENE)) != FALSE, !running);
    }
}

} // namespace
} // namespace Testing
