#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/io/path.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/settings/conffile.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tests/support/gui/screen.h"
#include "tests/support/host/rollouts.h"
#include "tests/tamrixmax/rendersetup/rendersetuptest.h"

#include <engine/propertyids.h>
#include <host/custcontrols.h>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/messages.h>
#include <windows/window.h>

using namespace Tamrix;

namespace Testing {
namespace {

enum : int {
    IDC_EV_SPIN = 2042,
    IDC_F_STOP_SPIN = 2062,
    IDC_ISO_SPIN = 2103,
    IDC_SHUTTER_SPIN = 2125,
    IDC_COLOR_TINT = 2342,
    IDC_SIMPLE_EXPOSURE = 2369,
    IDC_PHOTOGRAPHIC_EXPOSURE = 2370,
    IDC_LUT_FILE = 2421,
    IDC_LUT_OPACITY_SPIN = 2423,
    IDC_LUT_FOLDER = 2424,
    IDC_LUT_ENABLE = 2425,
    IDC_LUT_LOG = 2426,
    IDC_LUT_BUILTIN = 2427,
    IDC_SHARPEN_ENABLE = 2429,
    IDC_SHARPEN_RADIUS_SPIN = 2453,
    IDC_BLUR_RADIUS_SPIN = 2454,
    IDC_SHARPEN_AMOUNT_SPIN = 2477,
};

/// Each moves red to green, green to blue and blue to red, or keeps only the red.
constexpr std::pair<const char16_t*, const char16_t*> LUTS[] = {
    {u"turn.cube", u"LUT_3D_SIZE 2\n0 0 0\n0 1 0\n0 0 1\n0 1 1\n1 0 0\n1 1 0\n1 0 1\n1 1 1\n"},
    {u"turn.3dl", u"0 1023\n0 0 0\n4095 0 0\n0 0 4095\n4095 0 4095\n0 4095 0\n4095 4095 0\n0 4095 4095\n"
                  u"4095 4095 4095\n"},
    {u"red.cube", u"LUT_1D_SIZE 2\n0 0 0\n1 0 0\n"},
};

class PostProcessing : public RenderSetup {
protected:
    PostProcessing() {
        for (const auto& [name, text] : LUTS) {
            replaceTextFile(folder / name, text);
        }
        replaceTextFile(otherFolder / u"other.cube", LUTS[2].second);
        replaceTextFile(otherFolder / u"notes.txt", u"not a table");
    }

    static HWND openPostProcessing() {
        open();
        click(GetDlgItem(dialog()->GetHWnd(), 200 + 2));
        settle();
        showAlone(u"Camera", u"Postprocessing");
        return rollout(u"Camera", u"Postprocessing");
    }

    String lutPath() const { return settings().get(Prop::LUT_PATH).asString(); }

    const Io::Path folder = getDataFolder() / u"looks";
    /// A name long enough to be shortened on the button.
    const Io::Path otherFolder = getDataFolder() / u"lookup tables of the grading department" / u"night";
};

TEST_F(PostProcessing, ExposureDepthOfFieldMotionBlurLutAndSharpeningEnableWhatTheyUse) {
    settings().set(Prop::EXPOSURE_TYPE, 0);
    settings().set(Prop::DOF_USE, false);
    settings().set(Prop::MB_USE_CAMERA, false);
    settings().set(Prop::MB_USE_GEOMETRY, false);
    settings().set(Prop::LUT_ENABLE, false);
    settings().set(Prop::SHARPENING_BLURRING_ENABLE, false);
    const HWND page = openPostProcessing();
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-postprocessing");
    struct State {
        bool ev, iso, fStop, shutter;
    };
    const auto expect = [&](const State& s, const std::string& when) {
        EXPECT_EQ(enabled(page, IDC_EV_SPIN), s.ev) << when;
        EXPECT_EQ(enabled(page, IDC_ISO_SPIN), s.iso) << when;
        EXPECT_EQ(enabled(page, IDC_F_STOP_SPIN), s.fStop) << when;
        EXPECT_EQ(enabled(page, IDC_SHUTTER_SPIN), s.shutter) << when;
    };
    expect({true, false, false, false}, "simple");
    settings().set(Prop::DOF_USE, true);
    pumpPending();
    expect({true, false, true, false}, "depth of field");
    settings().set(Prop::MB_USE_GEOMETRY, true);
    pumpPending();
    expect({true, false, true, true}, "motion blur");
    settings().set(Prop::DOF_USE, false);
    settings().set(Prop::MB_USE_GEOMETRY, false);
    click(reach(GetDlgItem(page, IDC_PHOTOGRAPHIC_EXPOSURE)));
    ASSERT_TRUE(pumpUntil([&] { return enabled(page, IDC_ISO_SPIN); }));
    EXPECT_EQ(settings().get(Prop::EXPOSURE_TYPE).asInt(), 1);
    expect({false, true, true, true}, "photographic");
    EXPECT_TRUE(enabled(page, IDC_COLOR_TINT));

    for (const int id : {IDC_LUT_FOLDER, IDC_LUT_BUILTIN, IDC_LUT_FILE, IDC_LUT_OPACITY_SPIN, IDC_LUT_LOG}) {
        EXPECT_FALSE(enabled(page, id)) << id;
    }
    click(reach(GetDlgItem(page, IDC_LUT_ENABLE)));
    ASSERT_TRUE(pumpUntil([&] { return enabled(page, IDC_LUT_FILE); }));
    for (const int id : {IDC_LUT_FOLDER, IDC_LUT_BUILTIN, IDC_LUT_OPACITY_SPIN, IDC_LUT_LOG}) {
        EXPECT_TRUE(enabled(page, id)) << id;
    }
    for (const int id : {IDC_SHARPEN_AMOUNT_SPIN, IDC_SHARPEN_RADIUS_SPIN, IDC_BLUR_RADIUS_SPIN}) {
        EXPECT_FALSE(enabled(page, id)) << id;
    }
    click(reach(GetDlgItem(page, IDC_SHARPEN_ENABLE)));
    ASSERT_TRUE(pumpUntil([&] { return enabled(page, IDC_SHARPEN_AMOUNT_SPIN); }));
    EXPECT_TRUE(enabled(page, IDC_BLUR_RADIUS_SPIN));
}

TEST_F(PostProcessing, ALutChosenInTheListIsStoredWithItsFolderAndChangesThePicture) {
    script("r.bg_color = color 51 102 153; r.lut_enable = true; r.lut_opacity = 1.0");
    settings().set(Prop::LUT_PATH, (folder / u"turn.cube").nativeStr());
    EXPECT_TRUE(isNear(render().center(), {0.6f, 0.2f, 0.4f}, 0.003f));

    const HWND page = openPostProcessing();
    const RolloutControl files(GetDlgItem(page, IDC_LUT_FILE));
    // A table in both formats shows twice.
    EXPECT_EQ(files.items(), (std::vector<MSTR>{u"red", u"turn", u"turn"}));
    EXPECT_EQ(caption(page, IDC_LUT_FOLDER), folder.nativeStr());
    files.choose(u"red");
    pumpPending();
    EXPECT_EQ(lutPath(), (folder / u"red.cube").nativeStr());
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-postprocessing-lut");
    EXPECT_TRUE(isNear(render().center(), {0.2f, 0.f, 0.f}, 0.003f));
}

TEST_F(PostProcessing, TheFolderButtonListsTheFolderOfTheChosenFileAndShowsItShortened) {
    settings().set(Prop::LUT_ENABLE, true);
    settings().set(Prop::LUT_PATH, (folder / u"red.cube").nativeStr());
    const HWND page = openPostProcessing();
    WindowsStandin::ScriptedUser user;
    const Io::Path chosen = otherFolder / u"other.cube";
    user.willPickFiles({chosen.nativeStr().cStr()});
    click(reach(GetDlgItem(page, IDC_LUT_FOLDER)));
    settle();
    ASSERT_EQ(user.fileDialogs().size(), 1u);
    EXPECT_EQ(user.fileDialogs()[0].title, u"Select file");
    EXPECT_EQ(user.fileDialogs()[0].filter, u"LUT files (*.cube, *.3dl)|*.cube;*.3dl");
    EXPECT_EQ(lutPath(), chosen.nativeStr());
    EXPECT_EQ(RolloutControl(GetDlgItem(page, IDC_LUT_FILE)).items(), std::vector<MSTR>{u"other"});
    const std::u16string shown = caption(page, IDC_LUT_FOLDER);
    const std::u16string full = otherFolder.nativeStr().cStr();
    ASSERT_GT(full.size(), 42u);
    EXPECT_EQ(shown, full.substr(0, 19) + u"..." + full.substr(full.size() - 20));

    // A cancelled dialog changes nothing.
    click(reach(GetDlgItem(page, IDC_LUT_FOLDER)));
    settle();
    EXPECT_EQ(lutPath(), chosen.nativeStr());
}

TEST_F(PostProcessing, AStoredLutThatTheFolderLacksIsKeptUntilTheUserPicksAnother) {
    settings().set(Prop::LUT_ENABLE, true);
    const String missing = (folder / u"gone.cube").nativeStr();
    settings().set(Prop::LUT_PATH, missing);
    const HWND page = openPostProcessing();
    const HWND combo = GetDlgItem(page, IDC_LUT_FILE);
    EXPECT_EQ(RolloutControl(combo).text(), MSTR(u"red"));
    // Focus, opening and closing the list, as the platform reports them: no choice.
    for (const WORD notification : {WORD(CBN_SETFOCUS), WORD(CBN_DROPDOWN), WORD(CBN_CLOSEUP), WORD(CBN_KILLFOCUS)}) {
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_LUT_FILE, notification), reinterpret_cast<LPARAM>(combo));
    }
    click(reach(combo));
    ASSERT_TRUE(pumpUntil(isMenuOpen));
    pressKey("Escape");
    settle();
    pumpPending();
    EXPECT_EQ(lutPath(), missing);
    RolloutControl(combo).choose(u"red");
    pumpPending();
    EXPECT_EQ(lutPath(), (folder / u"red.cube").nativeStr());
}

TEST_F(PostProcessing, BuiltInTakesTheRenderersOwnTablesAndTheMenuShowsTheCurrentFile) {
    settings().set(Prop::LUT_ENABLE, true);
    settings().set(Prop::LUT_CONVERT_TO_LOG, true);
    settings().set(Prop::LUT_PATH, (folder / u"turn.cube").nativeStr());
    const HWND page = openPostProcessing();
    WindowsStandin::ScriptedUser user;
    WindowsStandin::takeShellRecords();
    user.willChoose(u"Open current LUT in folder");
    click(reach(GetDlgItem(page, IDC_LUT_FOLDER)), MouseButton::RIGHT);
    settle();
    ASSERT_EQ(user.menus().size(), 1u);
    EXPECT_EQ(user.menus()[0].labels, std::vector<std::u16string>{u"Open current LUT in folder"});
    const std::vector<WindowsStandin::ShellRecord> shell = WindowsStandin::takeShellRecords();
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0].verb, u"select");
    EXPECT_EQ(Io::Path(String(shell[0].target.c_str())), folder / u"turn.cube");

    click(reach(GetDlgItem(page, IDC_LUT_BUILTIN)));
    settle();
    EXPECT_EQ(lutPath(), MaxSettings::getDefaultLutFile().nativeStr());
    EXPECT_FALSE(settings().get(Prop::LUT_CONVERT_TO_LOG).asBool());
    EXPECT_FALSE(RolloutControl(GetDlgItem(page, IDC_LUT_LOG)).isChecked());

    // A folder without tables offers no menu.
    settings().set(Prop::LUT_PATH, (getDataFolder() / u"nothing here" / u"a.cube").nativeStr());
    pumpPending();
    EXPECT_TRUE(RolloutControl(GetDlgItem(page, IDC_LUT_FILE)).items().empty());
    click(reach(GetDlgItem(page, IDC_LUT_FOLDER)), MouseButton::RIGHT);
    settle();
    EXPECT_EQ(user.menus().size(), 1u);
}

} // namespace
} // namespace Testing
