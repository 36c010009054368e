#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/platform/systeminfo.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/environment.h"
#include "tests/support/common/folders.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <engine/propertyids.h>
#include <host/interface.h>
#include <host/rendersetup.h>
#include <host/rollup.h>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/input.h>
#include <windows/window.h>

#include <filesystem>
#include <fstream>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr int PERFORMANCE_TAB = 200 + 3;
constexpr const char16_t* TITLE = u"Development/Experimental Stuff";

enum Control {
    IDC_ACCELERATION_STRUCTURE = 2006,
    IDC_LIGHTS_SOLVER = 2048,
    IDC_DEBUG_REPORT = 2055,
    IDC_SAVE_UI_SCREENSHOT = 2058,
    IDC_SAMPLING_MODE = 2142,
    IDC_PORTAL_FRACTION_SPIN = 2153,
    IDC_STRING_OPTIONS = 2336,
    IDC_EMBREE_LOW_MEMORY = 2350,
    IDC_EMBREE_QUALITY = 2351,
    IDC_EMBREE_PRECISE = 2352,
    IDC_HALF_FLOAT = 2430,
    IDC_EXPORT_RENDER = 2478,
    IDC_SAVE_DEFAULTS = 2479,
    IDC_OPEN_CONFIG_DIR = 2480,
    IDC_ADAPTIVITY = 2493,
    IDC_ADAPTIVITY_INTERVAL_SPIN = 2498,
};

/// Render Setup with the development mode on, on the Performance page with the development rollout open.
class DevelRollout : public RenderTest {
protected:
    DevelRollout() {
        MaxEnvironment::get().setDialogState(9006, u"");
        MaxEnvironment::get().setDialogState(9005, u"Common");
        settings().set(Prop::DEVEL_ENABLE, true);
    }
    ~DevelRollout() override {
        GetCOREInterface()->CloseRenderDialog();
        MaxEnvironment::get().setRenderRunning(false);
    }

    static IRollupWindow& performance() {
        auto* const manager = static_cast<ITabbedDialogManager*>(GetCOREInterface(TAB_DIALOG_MANAGER_ID));
        ITabbedDialog* const dialog = manager->GetTabbedDialog(TAB_DIALOG_REND_ID);
        for (int i = 0; i < dialog->GetNbPages(); ++i) {
            if (dialog->GetPage(i)->GetName() == MSTR(u"Performance")) {
                return *dialog->GetPage(i)->GetRollupWindow();
            }
        }
        throw std::runtime_error("no Performance page");
    }

    static std::vector<MSTR> titles() {
        std::vector<MSTR> shown;
        for (int i = 0; i < performance().GetNumPanels(); ++i) {
            shown.push_back(performance().GetPanelTitle(i));
        }
        return shown;
    }

    /// The rollout's page, opened.
    HWND open() {
        GetCOREInterface()->OpenRenderDialog();
        settle();
        auto* const manager = static_cast<ITabbedDialogManager*>(GetCOREInterface(TAB_DIALOG_MANAGER_ID));
        dialogWindow = manager->GetTabbedDialog(TAB_DIALOG_REND_ID)->GetHWnd();
        click(GetDlgItem(dialogWindow, PERFORMANCE_TAB));
        settle();
        const std::vector<MSTR> shown = titles();
        const auto found = std::ranges::find(shown, MSTR(TITLE));
        if (found == shown.end()) {
            return nullptr;
        }
        const int panel = int(found - shown.begin());
        // So that the whole rollout is in view.
        performance().SetPanelOpen(1, FALSE);
        performance().SetPanelOpen(panel, TRUE);
        settle();
        return performance().GetPanelDlg(panel);
    }

    HWND dialogWindow = nullptr;
};

TEST_F(DevelRollout, ShowsOnlyInDevelopmentModeAtTheEndOfThePerformancePage) {
    settings().set(Prop::DEVEL_ENABLE, false);
    EXPECT_EQ(open(), nullptr);
    GetCOREInterface()->CloseRenderDialog();

    settings().set(Prop::DEVEL_ENABLE, true);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(titles()[2], MSTR(TITLE)) << "after the sticky and the main performance rollouts";
    // The first time it starts collapsed.
    EXPECT_EQ(MaxEnvironment::get().getDialogState(9006)->toUtf8().cStr()[7], '0');
}

TEST_F(DevelRollout, TooltipsShowOnlyWhileTheSystemSettingAllowsThem) {
    for (const bool allowed : {false, true}) {
        settings().set(Prop::TOOLTIPS_ENABLE, allowed);
        const HWND page = open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(WindowsStandin::tooltipOf(GetDlgItem(page, IDC_OPEN_CONFIG_DIR)),
                  allowed ? u"Opens the config/working directory of Tamrix." : u"");
        GetCOREInterface()->CloseRenderDialog();
    }
}

TEST_F(DevelRollout, EnablesWhatTheChosenStructureSamplingAndAdaptivityUse) {
    settings().set(Prop::RENDER_ENGINE, 2);
    settings().set(Prop::ACCELERATION_STRUCTURE, 2);
    settings().set(Prop::LIGHTS_SAMPLING_MODE, 2);
    settings().set(Prop::ADAPTIVITY_ENABLE, true);
    settings().set(Prop::LIGHTS_SOLVER, Utils::isDevelopmentEnviro() ? 1 : 0);
    const HWND page = open();
    ASSERT_NE(page, nullptr);
    const auto control = [page](const int id) { return RolloutControl(GetDlgItem(page, id)); };
    const int embree[] = {IDC_EMBREE_QUALITY, IDC_EMBREE_PRECISE, IDC_EMBREE_LOW_MEMORY};
    EXPECT_EQ(control(IDC_ACCELERATION_STRUCTURE).items(),
              (std::vector<MSTR>{u"None (slooow)", u"BVH full SAH", u"Intel(r) Embree"}));
    for (const auto& [structure, value] :
         {std::pair{u"BVH full SAH", 1}, {u"None (slooow)", 0}, {u"Intel(r) Embree", 2}}) {
        control(IDC_ACCELERATION_STRUCTURE).choose(structure);
        pumpPending();
        EXPECT_EQ(settings().get(Prop::ACCELERATION_STRUCTURE).asInt(), value);
        for (const int id : embree) {
            EXPECT_EQ(control(id).isEnabled(), value == 2) << MSTR(structure).ToUTF8() << " " << id;
        }
    }

    EXPECT_TRUE(control(IDC_LIGHTS_SOLVER).isEnabled());
    control(IDC_SAMPLING_MODE).choose(u"BSDF only");
    pumpPending();
    EXPECT_EQ(settings().get(Prop::LIGHTS_SAMPLING_MODE).asInt(), 1);
    EXPECT_FALSE(control(IDC_LIGHTS_SOLVER).isEnabled());
    EXPECT_FALSE(control(IDC_PORTAL_FRACTION_SPIN).isEnabled());

    EXPECT_TRUE(control(IDC_ADAPTIVITY_INTERVAL_SPIN).isEnabled());
    control(IDC_ADAPTIVITY).click();
    pumpPending();
    EXPECT_FALSE(settings().get(Prop::ADAPTIVITY_ENABLE).asBool());
    EXPECT_FALSE(control(IDC_ADAPTIVITY_INTERVAL_SPIN).isEnabled());

    // Users get the first four light solvers; a stored value outside them shows as itself until another is chosen.
    if (!Utils::isDevelopmentEnviro()) {
        EXPECT_EQ(control(IDC_LIGHTS_SOLVER).items(),
                  (std::vector<MSTR>{u"Select automatically", u"Better Object-based", u"Scalable", u"Adaptive",
                                     u"Combined"}));
        EXPECT_EQ(control(IDC_LIGHTS_SOLVER).text(), MSTR(u"Combined"));
        EXPECT_EQ(settings().get(Prop::LIGHTS_SOLVER).asInt(), 0) << "showing it writes nothing";
    }
    EXPECT_EQ(control(IDC_HALF_FLOAT).isEnabled(), getCpuFeatures().has(CpuFeatures::F16C));

    settings().set(Prop::RENDER_ENGINE, 3);
    pumpPending();
    EXPECT_FALSE(control(IDC_SAMPLING_MODE).isEnabled());
    EXPECT_FALSE(control(IDC_ADAPTIVITY).isEnabled());
}

TEST_F(DevelRollout, TypedStringOptionsAreStoredAsTheyStand) {
    const HWND page = open();
    ASSERT_NE(page, nullptr);
    const HWND options = GetDlgItem(page, IDC_STRING_OPTIONS);
    // Below the fold of the page, which the keyboard still reaches.
    SetFocus(options);
    settle();
    pressKey("ctrl+a");
    typeText("Int progressive.passLimit = 3");
    settle();
    EXPECT_NE(settings().get(Prop::STRING_OPTIONS).asString(), u"Int progressive.passLimit = 3")
        << "nothing is stored while the text is edited";
    SetFocus(GetDlgItem(page, IDC_ADAPTIVITY_INTERVAL_SPIN - 1));
    settle();
    EXPECT_EQ(settings().get(Prop::STRING_OPTIONS).asString(), u"Int progressive.passLimit = 3");
    offerScreenshot(dialogWindow, "rendersetup-devel");
    // The rest of the rollout, scrolled into view.
    for (const int part : {2, 3}) {
        for (int step = 0; step < 12; ++step) {
            click(pointIn(dialogWindow, 12, 300), MouseButton::WHEEL_DOWN);
        }
        settle();
        offerScreenshot(dialogWindow, "rendersetup-devel" + std::to_string(part));
    }
}

TEST_F(DevelRollout, TheTestButtonReportsAnErrorAndAWarning) {
    const HWND page = open();
    ASSERT_NE(page, nullptr);
    takeReports();
    RolloutControl(GetDlgItem(page, IDC_DEBUG_REPORT)).click();
    settle();
    EXPECT_THAT(takeReports(), testing::ElementsAre(isError(333333, "Dummy error message"),
                                                    isWarning(666666, "Dummy warning message")));
}

TEST_F(DevelRollout, SavedDefaultsLeaveOutTheSlaveListsAndWhatIsComputedOrKeptForOldScenes) {
    settings().set(Prop::PASS_LIMIT, 77);
    settings().set(Prop::DR_SLAVE_ADDRESSES, Stack<String>{u"10.0.0.1"});
    const HWND page = open();
    ASSERT_NE(page, nullptr);
    const std::filesystem::path file = MaxEnvironment::getDefaultConfPath().nativeStr().toUtf8().cStr();
    std::filesystem::remove(file);

    WindowsStandin::ScriptedUser user;
    user.willPress(IDCANCEL);
    RolloutControl(GetDlgItem(page, IDC_SAVE_DEFAULTS)).click();
    settle();
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].text, u"Really save current Tamrix render settings as defaults?");
    EXPECT_EQ(user.messageBoxes()[0].caption, u"Confirmation");
    EXPECT_FALSE(std::filesystem::exists(file));

    user.willPress(IDOK);
    RolloutControl(GetDlgItem(page, IDC_SAVE_DEFAULTS)).click();
    settle();
    const Expected<String> text = Io::readTextFile(MaxEnvironment::getDefaultConfPath());
    ASSERT_TRUE(text) << text.error().toUtf8().cStr();
    const std::string saved = text->toUtf8().cStr();
    EXPECT_NE(saved.find("progressive.passLimit = 77"), std::string::npos);
    for (const char* const left : {"dr.slaveAddresses", "dr.slaveResolvedNames", "interactive.active", "isResumed",
                                   "isBaking", "giCache.afterRender", "shading.enable ", "legacy.gamma",
                                   "colormap.photographicExposure", "legacy.vfbUpdateInterval"}) {
        EXPECT_EQ(saved.find(left), std::string::npos) << left;
    }
    EXPECT_NE(saved.find("dr.slaveEnabled"), std::string::npos);
}

TEST_F(DevelRollout, SavesScreenshotsOfTheRolloutsIntoTheChosenFolder) {
    const HWND page = open();
    ASSERT_NE(page, nullptr);
    const Io::Path folder(String::fromUtf8(newScratchFolder()));
    WindowsStandin::ScriptedUser user;
    RolloutControl(GetDlgItem(page, IDC_SAVE_UI_SCREENSHOT)).click();
    settle();
    ASSERT_EQ(user.fileDialogs().size(), 1u);
    EXPECT_EQ(user.fileDialogs()[0].title, u"Select a folder where to save screenshots");
    EXPECT_FALSE(Io::fileExists(folder / u"3dsmax-settings-data.js")) << "a cancelled choice writes nothing";

    user.willPickFiles({folder.nativeStr().cStr()});
    RolloutControl(GetDlgItem(page, IDC_SAVE_UI_SCREENSHOT)).click();
    settle();
    EXPECT_TRUE(Io::fileExists(folder / u"3dsmax-settings-data.js"));
    EXPECT_FALSE(Io::getFiles(folder, {}, {String(u"png")}).isEmpty());
}

TEST_F(DevelRollout, OpensTheConfigFolder) {
    const HWND page = open();
    ASSERT_NE(page, nullptr);
    WindowsStandin::takeShellRecords();
    RolloutControl(GetDlgItem(page, IDC_OPEN_CONFIG_DIR)).click();
    settle();
    const std::vector<WindowsStandin::ShellRecord> shell = WindowsStandin::takeShellRecords();
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(Io::Path(String(shell[0].target.c_str())), getDataFolder());
}

TEST_F(DevelRollout, ExportIsGreyedDuringARenderAndReportsAMissingStandaloneRenderer) {
    const HWND page = open();
    ASSERT_NE(page, nullptr);
    const HWND button = GetDlgItem(page, IDC_EXPORT_RENDER);
    EXPECT_TRUE(IsWindowEnabled(button));
    MaxEnvironment::get().setRenderRunning(true);
    InvalidateRect(page, nullptr, TRUE);
    settle();
    EXPECT_FALSE(IsWindowEnabled(button));
    {
        WindowsStandin::ScriptedUser user;
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_EXPORT_RENDER, BN_CLICKED), LPARAM(button));
        settle();
        EXPECT_TRUE(user.fileDialogs().empty());
    }
    MaxEnvironment::get().setRenderRunning(false);
    InvalidateRect(page, nullptr, TRUE);
    settle();
    ASSERT_TRUE(IsWindowEnabled(button));

    WindowsStandin::ScriptedUser user;
    RolloutControl(button).click();
    settle();
    ASSERT_EQ(user.fileDialogs().size(), 1u);
    EXPECT_EQ(user.fileDialogs()[0].title, u"Save as");
    EXPECT_EQ(user.fileDialogs()[0].fileName, u"export.scn");
    EXPECT_TRUE(user.messageBoxes().empty()) << "a cancelled choice does nothing";

    // Into a folder that does not exist, and then into one that does but without a standalone renderer beside it.
    const std::string folder = newScratchFolder();
    user.willPickFiles({String::fromUtf8(folder + "/missing/scene.scn").cStr()});
    RolloutControl(button).click();
    settle();
    user.willPickFiles({String::fromUtf8(folder + "/scene.scn").cStr()});
    RolloutControl(button).click();
    settle();
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_EQ(user.messageBoxes()[0].caption, u"Tamrix Error");
    EXPECT_EQ(user.messageBoxes()[0].text, u"Error: Export path does not exist or is not writable.");
    EXPECT_EQ(user.messageBoxes()[1].caption, u"Tamrix Error");
    EXPECT_EQ(user.messageBoxes()[1].text, u"Error: Tamrix standalone executable not found.");
}

} // namespace
} // namespace Testing
