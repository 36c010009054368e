#include "tamrixlib/io/filesystem.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tests/support/gui/screen.h"
#include "tests/support/host/rollouts.h"
#include "tests/tamrixmax/rendersetup/rendersetuptest.h"

#include <engine/conf.h>
#include <engine/propertydescriptor.h>
#include <engine/propertyids.h>
#include <host/custcontrols.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/window.h>

using namespace Tamrix;

namespace Testing {
namespace {

enum : int {
    IDC_RESET = 2224,
    IDC_SHOW_VFB = 2227,
    IDC_START_INTERACTIVE = 2347,
    IDC_LIGHTMIX = 2225,
    IDC_MATERIAL_LIBRARY = 2534,
    IDC_RESUME_FILE = 2105,
    IDC_SAVE_TXR = 2073,
    IDC_RESUME_LAST = 2104,
    IDC_NOISE_LIMIT_SPIN = 2518,
    IDC_MTL_OVERRIDE = 2136,
    IDC_MTL_OVERRIDE_MTL = 2140,
    IDC_PRESERVE = 13746,
    IDC_MTL_OVERRIDE_LIST = 2141,
    IDC_MTL_OVERRIDE_PICK = 2139,
    IDC_DENOISE_MODE = 2489,
    IDC_DENOISE_AMOUNT_SPIN = 2496,
    IDC_DENOISE_RADIUS_SPIN = 2483,
    IDC_SELECTED_MODE = 2398,
    IDC_SELECTED_LIST_LABEL = 2399,
    IDC_SELECTED_ID_LABEL = 2400,
    IDC_SELECTED_ID_SPIN = 2486,
    IDC_SELECTED_LIST = 2487,
    IDC_SELECTED_PICK = 2511,
};

class GeneralSettings : public RenderSetup {
protected:
    static HWND openMain() {
        open();
        click(GetDlgItem(dialog()->GetHWnd(), 200 + 1));
        settle();
        showAlone(u"Scene", u"General Settings");
        return rollout(u"Scene", u"General Settings");
    }
};

TEST_F(GeneralSettings, TheMaterialOverrideSwitchEnablesItsSlotItsOptionsAndItsList) {
    settings().set(Prop::MTL_OVERRIDE_ENABLED, false);
    const HWND page = openMain();
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-general");
    for (const int id : {IDC_MTL_OVERRIDE_MTL, IDC_PRESERVE, IDC_MTL_OVERRIDE_LIST, IDC_MTL_OVERRIDE_PICK}) {
        EXPECT_FALSE(enabled(page, id)) << id;
    }
    EXPECT_EQ(caption(page, IDC_MTL_OVERRIDE_LIST), u"0 objects excluded...");
    click(GetDlgItem(page, IDC_MTL_OVERRIDE));
    ASSERT_TRUE(pumpUntil([&] { return enabled(page, IDC_PRESERVE); }));
    EXPECT_TRUE(settings().get(Prop::MTL_OVERRIDE_ENABLED).asBool());
    for (const int id : {IDC_MTL_OVERRIDE_MTL, IDC_MTL_OVERRIDE_LIST, IDC_MTL_OVERRIDE_PICK}) {
        EXPECT_TRUE(enabled(page, id)) << id;
    }
    EXPECT_EQ(caption(page, IDC_PRESERVE), u"Preserve...");
}

TEST_F(GeneralSettings, DenoisingAndTheNoiseLimitNeedTheProgressiveEngineWithShading) {
    settings().set(Prop::RENDER_ENGINE, 2);
    settings().set(Prop::ONLY_ELEMENTS, false);
    settings().set(Prop::ADAPTIVITY_ENABLE, true);
    const HWND page = openMain();
    struct Case {
        const char16_t* mode;
        bool amount;
        bool radius;
    };
    for (const Case& c : {Case{u"High quality", true, true},
                          {u"Only firefly removal", true, false},
                          {u"Fast preview (NVIDIA)", true, false},
                          {u"None", false, false},
                          {u"Gather data for later", false, false}}) {
        RolloutControl(GetDlgItem(page, IDC_DENOISE_MODE)).choose(c.mode);
        pumpPending();
        EXPECT_EQ(enabled(page, IDC_DENOISE_AMOUNT_SPIN), c.amount) << MSTR(c.mode).ToUTF8();
        EXPECT_EQ(enabled(page, IDC_DENOISE_RADIUS_SPIN), c.radius) << MSTR(c.mode).ToUTF8();
    }
    EXPECT_EQ(settings().get(Prop::DENOISE_MODE).asInt(), 3);
    EXPECT_TRUE(enabled(page, IDC_NOISE_LIMIT_SPIN));
    settings().set(Prop::ADAPTIVITY_ENABLE, false);
    pumpPending();
    EXPECT_FALSE(enabled(page, IDC_NOISE_LIMIT_SPIN));

    settings().set(Prop::ADAPTIVITY_ENABLE, true);
    settings().set(Prop::DENOISE_MODE, 2);
    for (const auto& [engine, onlyElements] : {std::pair{3, false}, {2, true}}) {
        settings().set(Prop::RENDER_ENGINE, engine);
        settings().set(Prop::ONLY_ELEMENTS, onlyElements);
        pumpPending();
        for (const int id :
             {IDC_NOISE_LIMIT_SPIN, IDC_DENOISE_MODE, IDC_DENOISE_AMOUNT_SPIN, IDC_DENOISE_RADIUS_SPIN}) {
            EXPECT_FALSE(enabled(page, id)) << engine << " " << id;
        }
    }
}

TEST_F(GeneralSettings, TheRenderSelectedModeShowsTheControlsOfItsKind) {
    settings().set(Prop::RENDER_SELECTED_MODE, 0);
    const HWND page = openMain();
    struct Case {
        const char16_t* mode;
        int stored;
        bool objectId;
        bool list;
    };
    for (const Case& c : {Case{u"Object GBuffer ID", 2, true, false},
                          {u"Include/exclude list", 3, false, true},
                          {u"Viewport selection", 1, false, false},
                          {u"Disabled", 0, false, false}}) {
        RolloutControl(GetDlgItem(page, IDC_SELECTED_MODE)).choose(c.mode);
        pumpPending();
        EXPECT_EQ(settings().get(Prop::RENDER_SELECTED_MODE).asInt(), c.stored);
        for (const int id : {IDC_SELECTED_ID_SPIN, IDC_SELECTED_ID_LABEL}) {
            EXPECT_EQ(visible(page, id), c.objectId) << MSTR(c.mode).ToUTF8() << " " << id;
        }
        for (const int id : {IDC_SELECTED_LIST, IDC_SELECTED_PICK, IDC_SELECTED_LIST_LABEL}) {
            EXPECT_EQ(visible(page, id), c.list) << MSTR(c.mode).ToUTF8() << " " << id;
        }
        if (c.list) {
            offerScreenshot(dialog()->GetHWnd(), "rendersetup-general-list");
        }
    }
}

TEST_F(GeneralSettings, ASaveThatFailsSaysSoAndACancelledOneDoesNothing) {
    render();
    const HWND page = openMain();
    WindowsStandin::ScriptedUser user;
    click(GetDlgItem(page, IDC_SAVE_TXR));
    settle();
    ASSERT_EQ(user.fileDialogs().size(), 1u);
    EXPECT_EQ(user.fileDialogs()[0].title, u"Save as");
    EXPECT_TRUE(user.fileDialogs()[0].askBeforeOverwriting);
    EXPECT_TRUE(user.messageBoxes().empty());

    const Io::Path saved = getDataFolder() / u"saved.txr";
    user.willPickFiles({saved.nativeStr().cStr()});
    click(GetDlgItem(page, IDC_SAVE_TXR));
    settle();
    EXPECT_TRUE(Io::fileExists(saved));
    EXPECT_TRUE(user.messageBoxes().empty());

    // A folder that does not exist.
    user.willPickFiles({(getDataFolder() / u"missing" / u"state.txr").nativeStr().cStr()});
    click(GetDlgItem(page, IDC_SAVE_TXR));
    settle();
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].caption, u"Tamrix Error");
    EXPECT_NE(user.messageBoxes()[0].text.find(u"could not be saved"), std::u16string::npos);
    EXPECT_NE(user.messageBoxes()[0].text.find(u"state.txr"), std::u16string::npos);
}

TEST_F(GeneralSettings, WhileARenderRunsOnlySavingAndShowingTheFrameBufferStayAvailable) {
    settings().set(Prop::VFB_TYPE, 2);
    const HWND page = openMain();
    for (const bool running : {true, false}) {
        MaxEnvironment::get().setRenderRunning(running);
        InvalidateRect(page, nullptr, TRUE);
        pumpPending();
        for (const int id : {IDC_RESUME_FILE, IDC_RESUME_LAST, IDC_START_INTERACTIVE, IDC_LIGHTMIX}) {
            EXPECT_EQ(enabled(page, id), !running) << id;
        }
        EXPECT_TRUE(enabled(page, IDC_SAVE_TXR));
        EXPECT_TRUE(enabled(page, IDC_SHOW_VFB));
    }
    settings().set(Prop::VFB_TYPE, 0);
    InvalidateRect(page, nullptr, TRUE);
    pumpPending();
    EXPECT_FALSE(enabled(page, IDC_SHOW_VFB));
}

TEST_F(GeneralSettings, ResetAsksAndKeepsTheInteractiveFlagsAndSavedDefaultsComeBack) {
    settings().set(Prop::PASS_LIMIT, 77);
    settings().set(Prop::INTERACTIVE_DOCKED_VFB, true);
    // What the Development rollout saves as the user's defaults.
    settings().set(Prop::NOISE_LIMIT, 0.125f);
    Conf::save(settings(), MaxEnvironment::getDefaultConfPath(), [](const PropertyId id) {
        return id != Prop::PASS_LIMIT && id != Prop::INTERACTIVE && id != Prop::INTERACTIVE_DOCKED_VFB &&
               id != Prop::FULL_SHADING;
    });
    settings().set(Prop::NOISE_LIMIT, 0.5f);
    const HWND page = openMain();

    WindowsStandin::ScriptedUser user;
    click(GetDlgItem(page, IDC_RESET));
    settle();
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].caption, u"Tamrix confirmation");
    EXPECT_EQ(user.messageBoxes()[0].text, u"Really reset all Tamrix render settings?");
    EXPECT_EQ(settings().get(Prop::PASS_LIMIT).asInt(), 77);

    user.willPress(IDOK);
    click(GetDlgItem(page, IDC_RESET));
    settle();
    // The renderer's block stops an unattended render after 32 passes.
    EXPECT_EQ(settings().get(Prop::PASS_LIMIT).asInt(), 32);
    EXPECT_FLOAT_EQ(settings().get(Prop::NOISE_LIMIT).asFloat(), 0.125f);
    EXPECT_TRUE(settings().get(Prop::INTERACTIVE_DOCKED_VFB).asBool());
    // The controls learn of it from the store.
    ISpinnerControl* const noise = GetISpinner(GetDlgItem(page, IDC_NOISE_LIMIT_SPIN));
    EXPECT_TRUE(pumpUntil([noise] { return noise->GetFVal() == 0.125f; }));
    ReleaseISpinner(noise);
    Io::removeFile(MaxEnvironment::getDefaultConfPath());
}

TEST_F(GeneralSettings, TheMaterialLibraryButtonAsksTheLibraryOfTheSceneObjects) {
    const HWND page = openMain();
    WindowsStandin::ScriptedUser user;
    GetCOREInterface()->SetQuietMode(FALSE);
    click(GetDlgItem(page, IDC_MATERIAL_LIBRARY));
    settle();
    GetCOREInterface()->SetQuietMode(TRUE);
    // The scene-objects plug-in is loaded, but its library's files are not installed here: it says so itself.
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_TRUE(user.messageBoxes()[0].text.starts_with(u"Material Library is not installed. You have to run"));
}

} // namespace
} // namespace Testing
