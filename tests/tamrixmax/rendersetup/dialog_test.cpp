#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/dialogstate.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"
#include "tests/tamrixmax/rendersetup/rendersetuptest.h"

#include <engine/propertydescriptor.h>
#include <engine/propertyids.h>
#include <host/interface.h>
#include <host/rendersetup.h>
#include <host/rollup.h>

#include <set>
#include <windows/controls.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/window.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr int IDC_BG_ENABLE = 2428;
constexpr int IDC_BG_BLOOM_INTENSITY_SPIN = 2447;
constexpr int IDC_BG_COLOR_INTENSITY_EDIT = 2459;
constexpr int IDC_BG_COLOR_SHIFT_SPIN = 2464;
constexpr int IDC_BG_ROTATION_SPIN = 2458;

HWND bloomControl(const int id) {
    return GetDlgItem(RenderSetup::rollout(u"Camera", u"Bloom and Glare"), id);
}

TEST_F(RenderSetup, OpensWithTheRenderersPagesAfterTheHostsOwn) {
    open();
    ASSERT_NE(dialog(), nullptr);
    std::vector<MSTR> names;
    for (int i = 0; i < dialog()->GetNbPages(); ++i) {
        names.push_back(dialog()->GetPage(i)->GetName());
    }
    EXPECT_THAT(names, testing::ElementsAre(u"Common", u"Scene", u"Camera", u"Performance", u"System"));
    EXPECT_THAT(titles(u"Camera"), testing::Contains(MSTR(u"Bloom and Glare")));
    EXPECT_EQ(dialog()->CurrentPage()->GetName(), MSTR(u"Common"));
    dialog()->Switch(dialog()->GetPage(2)->GetPageID());
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 2));
    settle();
    EXPECT_EQ(dialog()->CurrentPage()->GetName(), MSTR(u"Camera"));
    EXPECT_TRUE(IsWindowVisible(bloomControl(IDC_BG_ENABLE)));
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-camera");
}

TEST_F(RenderSetup, TheBloomSwitchEnablesItsSpinnersAndColorShiftNeedsAColorIntensity) {
    settings().set(Prop::BLOOM_GLARE_ENABLE, false);
    settings().set(Prop::BLOOM_GLARE_COLOR_INTENSITY, 0.f);
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 2));
    settle();
    showAlone(u"Camera", u"Bloom and Glare");
    EXPECT_FALSE(IsWindowEnabled(bloomControl(IDC_BG_BLOOM_INTENSITY_SPIN)));
    EXPECT_TRUE(IsWindowEnabled(bloomControl(IDC_BG_ENABLE)));

    click(bloomControl(IDC_BG_ENABLE));
    ASSERT_TRUE(pumpUntil([] { return IsWindowEnabled(bloomControl(IDC_BG_BLOOM_INTENSITY_SPIN)) != FALSE; }));
    EXPECT_TRUE(settings().get(Prop::BLOOM_GLARE_ENABLE).asBool());
    EXPECT_TRUE(IsWindowEnabled(bloomControl(IDC_BG_ROTATION_SPIN)));
    EXPECT_FALSE(IsWindowEnabled(bloomControl(IDC_BG_COLOR_SHIFT_SPIN)));

    click(bloomControl(IDC_BG_COLOR_INTENSITY_EDIT));
    pressKey("ctrl+a");
    typeText("0.5");
    pressKey("Return");
    ASSERT_TRUE(pumpUntil([] { return IsWindowEnabled(bloomControl(IDC_BG_COLOR_SHIFT_SPIN)) != FALSE; }));
    EXPECT_FLOAT_EQ(settings().get(Prop::BLOOM_GLARE_COLOR_INTENSITY).asFloat(), 0.5f);
}

TEST_F(RenderSetup, AChangeByAScriptShowsInItsControl) {
    open();
    script("r.bloomGlare_bloomIntensity = 2.5");
    ISpinnerControl* spinner = GetISpinner(bloomControl(IDC_BG_BLOOM_INTENSITY_SPIN));
    EXPECT_TRUE(pumpUntil([spinner] { return spinner->GetFVal() == 2.5f; }));
    ReleaseISpinner(spinner);
}

TEST_F(RenderSetup, CollapsedRolloutsAndTheLastPageAreRemembered) {
    MaxEnvironment& environment = MaxEnvironment::get();
    open();
    // The first time, only the rollouts for developers and the rarely used ones start collapsed.
    const Optional<String> first = environment.getDialogState(9006);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, u"111111100111111101");

    click(GetDlgItem(dialog()->GetHWnd(), 200 + 2));
    IRollupWindow& camera = page(u"Camera");
    const int bloom = panelOf(camera, u"Bloom and Glare");
    camera.SetPanelOpen(bloom, FALSE);
    GetCOREInterface()->CloseRenderDialog();
    EXPECT_EQ(*environment.getDialogState(9006), u"111011100111111101");
    EXPECT_EQ(*environment.getDialogState(9005), u"Camera");
    // What the next start reads.
    const String inis[] = {u"ini"};
    const Stack<Io::Path> saved = Io::getFiles(getDataFolder(), {}, inis);
    ASSERT_EQ(saved.size(), 1);
    const Expected<String> text = Io::readTextFile(saved[0]);
    ASSERT_TRUE(text);
    const DialogState stored = DialogState::fromText(*text);
    EXPECT_EQ(*stored.get(9006), u"111011100111111101");
    EXPECT_EQ(*stored.get(9005), u"Camera");

    environment.setDialogState(9005, u"camera");
    open();
    EXPECT_EQ(dialog()->CurrentPage()->GetName(), MSTR(u"Camera"));
    IRollupWindow& again = page(u"Camera");
    EXPECT_FALSE(again.IsPanelOpen(panelOf(again, u"Bloom and Glare")));
}

TEST_F(RenderSetup, TheEngineAndTheSolversBringTheirRolloutsToTheEndOfThePerformancePage) {
    settings().set(Prop::RENDER_ENGINE, 2);
    settings().set(Prop::PRIMARY_SOLVER, 1);
    settings().set(Prop::SECONDARY_SOLVER, 4);
    open();
    const auto performance = [] { return titles(u"Performance"); };
    EXPECT_EQ(performance().back(), MSTR(u"GI Cache"));

    struct Case {
        int engine;
        int primary;
        int secondary;
        std::vector<MSTR> rollouts;
    };
    const Case cases[] = {
        {3, 1, 4, {u"[EXPERIMENTAL] Bidirectional Pathtracing/VCM Render Engine"}},
        {2, 4, 1, {u"GI Cache"}},
        {2, 3, 2, {u"Photon Mapping", u"Virtual Point Lights Solver"}},
        {2, 3, 3, {u"Virtual Point Lights Solver"}},
        {2, 2, 3, {u"Photon Mapping"}},
        {5, 1, 1, {u"Progressive Photon Mapping Render Engine"}},
        {4, 1, 1, {u"Virtual Point Lights Render Engine"}},
        {2, 1, 1, {}},
    };
    const std::set<MSTR> ownRollouts = {u"GI Cache",
                                        u"Photon Mapping",
                                        u"Progressive Photon Mapping Render Engine",
                                        u"[EXPERIMENTAL] Bidirectional Pathtracing/VCM Render Engine",
                                        u"Virtual Point Lights Solver",
                                        u"Virtual Point Lights Render Engine"};
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 3));
    // So that the screenshots show the rollouts at the end of the page.
    page(u"Performance").SetPanelOpen(panelOf(page(u"Performance"), u"Performance Settings"), FALSE);
    for (const Case& c : cases) {
        settings().set(Prop::RENDER_ENGINE, c.engine);
        settings().set(Prop::PRIMARY_SOLVER, c.primary);
        settings().set(Prop::SECONDARY_SOLVER, c.secondary);
        pumpPending();
        std::vector<MSTR> shown;
        std::ranges::copy_if(performance(), std::back_inserter(shown),
                             [&](const MSTR& title) { return ownRollouts.contains(title); });
        offerScreenshot(dialog()->GetHWnd(), "rendersetup-engine" + std::to_string(c.engine) + "-" +
                                                 std::to_string(c.primary) + std::to_string(c.secondary));
        EXPECT_THAT(shown, testing::UnorderedElementsAreArray(c.rollouts))
            << c.engine << " " << c.primary << " " << c.secondary;
    }
}

TEST_F(RenderSetup, ASolverThatUsersAreNotOfferedShowsAsItself) {
    settings().set(Prop::RENDER_ENGINE, 2);
    settings().set(Prop::PRIMARY_SOLVER, 3);
    settings().set(Prop::SECONDARY_SOLVER, 2);
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 3));
    settle();
    IRollupWindow& performance = page(u"Performance");
    const HWND sticky = performance.GetPanelDlg(panelOf(performance, u"Performance Sticky"));
    const RolloutControl primary(GetDlgItem(sticky, 2162));
    const RolloutControl secondary(GetDlgItem(sticky, 2226));
    EXPECT_EQ(primary.text(), MSTR(u"VPLs"));
    EXPECT_EQ(secondary.text(), MSTR(u"Photon Mapping"));
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-unofferedsolvers");
    if (!Utils::isDevelopmentEnviro()) {
        EXPECT_EQ(primary.items(), (std::vector<MSTR>{u"None (biased)", u"Path Tracing", u"VPLs"}));
        // Once the user picks another, the list is the users' list again.
        primary.choose(u"Path Tracing");
        pumpPending();
        EXPECT_EQ(settings().get(Prop::PRIMARY_SOLVER).asInt(), 1);
        EXPECT_EQ(primary.items(), (std::vector<MSTR>{u"None (biased)", u"Path Tracing"}));
    }
    EXPECT_EQ(settings().get(Prop::SECONDARY_SOLVER).asInt(), 2);
}

TEST_F(RenderSetup, TheVcmModeEnablesWhatItUses) {
    settings().set(Prop::RENDER_ENGINE, 3);
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 3));
    settle();
    IRollupWindow& performance = page(u"Performance");
    const HWND vcm =
        performance.GetPanelDlg(panelOf(performance, u"[EXPERIMENTAL] Bidirectional Pathtracing/VCM Render Engine"));
    constexpr int IDC_VCM_USE_MIS = 2027, IDC_VCM_MODE = 2244, IDC_VCM_PATHS_SPIN = 2246, IDC_PPM_ALPHA_SPIN = 2155;
    for (const auto& [mode, mis, photons] : {std::tuple{u"[BDPT] Bidirectional Path tracing", true, false},
                                             {u"[PPM] Progressive Photon mapping", false, true},
                                             {u"[VCM] Vertex connection and merging", true, true},
                                             {u"[LT] Light tracing", false, false}}) {
        RolloutControl(GetDlgItem(vcm, IDC_VCM_MODE)).choose(mode);
        pumpPending();
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(vcm, IDC_VCM_USE_MIS)) != FALSE, mis) << MSTR(mode).ToUTF8();
        for (const int spin : {IDC_VCM_PATHS_SPIN, IDC_PPM_ALPHA_SPIN}) {
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(vcm, spin)) != FALSE, photons) << MSTR(mode).ToUTF8();
        }
    }
    EXPECT_EQ(settings().get(Prop::VCM_MODE).asInt(), 1);
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-vcm");
}

TEST_F(RenderSetup, TheGiCacheFileIsChosenForReadingOrWriting) {
    settings().set(Prop::RENDER_ENGINE, 2);
    settings().set(Prop::PRIMARY_SOLVER, 4);
    settings().set(Prop::GI_CACHE_PRECOMPUTATION, 0);
    settings().set(Prop::GI_CACHE_AFTER_RENDER, 0);
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 3));
    settle();
    IRollupWindow& performance = page(u"Performance");
    // It starts collapsed.
    performance.SetPanelOpen(panelOf(performance, u"GI Cache"), TRUE);
    const HWND cache = performance.GetPanelDlg(panelOf(performance, u"GI Cache"));
    constexpr int IDC_GIC_AFTER_RENDER = 2359, IDC_GIC_PRECOMPUTATION = 2360, IDC_GIC_VIZ = 2361,
                  IDC_GIC_FILENAME = 2362, IDC_GIC_BROWSE = 2363;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(cache, IDC_GIC_VIZ)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(cache, IDC_GIC_FILENAME)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(cache, IDC_GIC_BROWSE)));

    RolloutControl(GetDlgItem(cache, IDC_GIC_AFTER_RENDER)).choose(u"Save to file");
    pumpPending();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(cache, IDC_GIC_BROWSE)));
    EXPECT_TRUE(settings().get(Prop::GI_CACHE_SAVE).asBool());

    RolloutControl(GetDlgItem(cache, IDC_GIC_PRECOMPUTATION)).choose(u"Load from file");
    pumpPending();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(cache, IDC_GIC_AFTER_RENDER)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(cache, IDC_GIC_FILENAME)));
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-gicache");
}

TEST_F(RenderSetup, ThePerformancePageEnablesTheSolversOnlyForTheProgressiveEngine) {
    settings().set(Prop::RENDER_ENGINE, 2);
    settings().set(Prop::PRIMARY_SOLVER, 1);
    settings().set(Prop::DISPLACEMENT_TYPE, 0);
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 3));
    settle();
    IRollupWindow& performance = page(u"Performance");
    performance.SetPanelOpen(panelOf(performance, u"Performance Settings"), TRUE);
    settle();
    const HWND sticky = performance.GetPanelDlg(panelOf(performance, u"Performance Sticky"));
    const HWND main = performance.GetPanelDlg(panelOf(performance, u"Performance Settings"));
    constexpr int IDC_PRIMARY_SOLVER = 2162, IDC_SECONDARY_SOLVER = 2226, IDC_GI_AA_SPIN = 2144,
                  IDC_DISPLACEMENT_SCREEN_SPIN = 2052, IDC_DISPLACEMENT_WORLD_SPIN = 2050,
                  IDC_DISPLACEMENT_BY_WORLD = 2054;
    EXPECT_EQ(RolloutControl(GetDlgItem(sticky, IDC_PRIMARY_SOLVER)).items(),
              (std::vector<MSTR>{u"None (biased)", u"Path Tracing"}));
    EXPECT_EQ(RolloutControl(GetDlgItem(sticky, IDC_SECONDARY_SOLVER)).items(),
              (std::vector<MSTR>{u"None (biased)", u"Path Tracing", u"GI Cache"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sticky, IDC_SECONDARY_SOLVER)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, IDC_GI_AA_SPIN)));

    RolloutControl(GetDlgItem(sticky, IDC_PRIMARY_SOLVER)).choose(u"None (biased)");
    pumpPending();
    EXPECT_EQ(settings().get(Prop::PRIMARY_SOLVER).asInt(), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sticky, IDC_SECONDARY_SOLVER)));

    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, IDC_DISPLACEMENT_SCREEN_SPIN)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, IDC_DISPLACEMENT_WORLD_SPIN)));
    click(GetDlgItem(main, IDC_DISPLACEMENT_BY_WORLD));
    ASSERT_TRUE(pumpUntil([&] { return IsWindowEnabled(GetDlgItem(main, IDC_DISPLACEMENT_WORLD_SPIN)) != FALSE; }));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, IDC_DISPLACEMENT_SCREEN_SPIN)));
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-performance");

    settings().set(Prop::RENDER_ENGINE, 3);
    pumpPending();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sticky, IDC_PRIMARY_SOLVER)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, IDC_GI_AA_SPIN)));
}

TEST_F(RenderSetup, TheFrameBufferRolloutChoosesFiltersAndResetsTheStamp) {
    settings().set(Prop::IMAGE_FILTER_TYPE, 2);
    settings().set(Prop::RENDER_STAMP, u"Mine");
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 4));
    settle();
    IRollupWindow& system = page(u"System");
    const HWND frame = system.GetPanelDlg(panelOf(system, u"Frame Buffer"));
    constexpr int IDC_FILTER_TYPE = 2099, IDC_FILTER_WIDTH_SPIN = 2101, IDC_STAMP_HELP = 2233, IDC_STAMP_RESET = 2234;
    EXPECT_EQ(
        RolloutControl(GetDlgItem(frame, IDC_FILTER_TYPE)).items(),
        (std::vector<MSTR>{u"None", u"Box", u"Tent", u"Symmetric Tent", u"Parabolic", u"Hann", u"Blackman-Harris"}));
    for (const auto& [filter, value] : {std::pair{u"Symmetric Tent", 4}, {u"Parabolic", 3}, {u"None", 0}}) {
        RolloutControl(GetDlgItem(frame, IDC_FILTER_TYPE)).choose(filter);
        pumpPending();
        EXPECT_EQ(settings().get(Prop::IMAGE_FILTER_TYPE).asInt(), value);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(frame, IDC_FILTER_WIDTH_SPIN)) != FALSE, value != 0);
    }
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-framebuffer");

    WindowsStandin::ScriptedUser user;
    user.willPress(IDCANCEL);
    click(GetDlgItem(frame, IDC_STAMP_RESET));
    settle();
    EXPECT_EQ(settings().get(Prop::RENDER_STAMP).asString(), u"Mine");
    user.willPress(IDOK);
    click(GetDlgItem(frame, IDC_STAMP_RESET));
    settle();
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_EQ(user.messageBoxes()[1].text, u"Do you really want to reset render stamp?");
    click(GetDlgItem(frame, IDC_STAMP_HELP));
    settle();
    ASSERT_EQ(user.messageBoxes().size(), 3u);
    EXPECT_TRUE(user.messageBoxes()[2].text.starts_with(u"Special sequences that are replaced with statistics/info:"));
    EXPECT_NE(user.messageBoxes()[2].text.find(u"%pp"), std::u16string::npos);
    EXPECT_EQ(settings().get(Prop::RENDER_STAMP), PropertyDescriptor::get(Prop::RENDER_STAMP)->defaultValue);
}

TEST_F(RenderSetup, TheCameraRolloutShowsTheControlsOfTheChosenApertureShape) {
    settings().set(Prop::DOF_USE, true);
    settings().set(Prop::DOF_BOKEH_SHAPE, 0);
    settings().set(Prop::DOF_BOKEH_ROTATION, 0.5f);
    settings().set(Prop::MB_USE_CAMERA, false);
    settings().set(Prop::MB_USE_GEOMETRY, false);
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 2));
    settle();
    showAlone(u"Camera", u"Camera");
    IRollupWindow& camera = page(u"Camera");
    const HWND rollout = camera.GetPanelDlg(panelOf(camera, u"Camera"));
    const auto control = [rollout](const int id) { return GetDlgItem(rollout, id); };
    constexpr int IDC_DOF_BLADES_SPIN = 2029, IDC_DOF_ROTATION_EDIT = 2030, IDC_DOF_ROTATION_SPIN = 2031,
                  IDC_DOF_BOKEH_MAP = 2057, IDC_DOF_SENSOR_SPIN = 2060, IDC_DOF_ENABLE = 2064,
                  IDC_MB_TRANSFORM_SEGMENTS_SPIN = 2129, IDC_MB_FRAME_OFFSET_SPIN = 2131, IDC_MB_GEOMETRY = 2133,
                  IDC_DOF_SHAPE = 2366;
    for (const auto& [shape, bladed, custom] :
         {std::tuple{u"Circular", false, false}, {u"Bladed", true, false}, {u"Custom", false, true}}) {
        RolloutControl(control(IDC_DOF_SHAPE)).choose(shape);
        pumpPending();
        EXPECT_EQ(IsWindowVisible(control(IDC_DOF_BLADES_SPIN)) != FALSE, bladed) << MSTR(shape).ToUTF8();
        EXPECT_EQ(IsWindowVisible(control(IDC_DOF_BOKEH_MAP)) != FALSE, custom) << MSTR(shape).ToUTF8();
        EXPECT_TRUE(IsWindowEnabled(control(IDC_DOF_SENSOR_SPIN)));
        if (bladed) {
            EXPECT_TRUE(IsWindowEnabled(control(IDC_DOF_BLADES_SPIN)));
            ISpinnerControl* rotation = GetISpinner(control(IDC_DOF_ROTATION_SPIN));
            EXPECT_NEAR(rotation->GetFVal(), 28.6479f, 1e-3f);
            ReleaseISpinner(rotation);
            click(control(IDC_DOF_ROTATION_EDIT));
            pressKey("ctrl+a");
            typeText("90");
            pressKey("Return");
            settle();
            EXPECT_NEAR(settings().get(Prop::DOF_BOKEH_ROTATION).asFloat(), 1.5707964f, 1e-6f);
            offerScreenshot(dialog()->GetHWnd(), "rendersetup-camera-rollout");
        }
        if (custom) {
            EXPECT_TRUE(IsWindowEnabled(control(IDC_DOF_BOKEH_MAP)));
        }
    }
    click(control(IDC_DOF_ENABLE));
    ASSERT_TRUE(pumpUntil([&] { return IsWindowEnabled(control(IDC_DOF_SENSOR_SPIN)) == FALSE; }));
    EXPECT_FALSE(IsWindowEnabled(control(IDC_DOF_BOKEH_MAP)));
    EXPECT_TRUE(IsWindowVisible(control(IDC_DOF_BOKEH_MAP)));

    EXPECT_FALSE(IsWindowEnabled(control(IDC_MB_TRANSFORM_SEGMENTS_SPIN)));
    click(control(IDC_MB_GEOMETRY));
    ASSERT_TRUE(pumpUntil([&] { return IsWindowEnabled(control(IDC_MB_TRANSFORM_SEGMENTS_SPIN)) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(control(IDC_MB_FRAME_OFFSET_SPIN)));
}

TEST_F(RenderSetup, TheSceneEnvironmentEnablesWhatTheChosenSourceAndOverridesUse) {
    settings().set(Prop::BG_SOURCE, 1);
    settings().set(Prop::BG_TEXMAP_USE_MAIN, false);
    settings().set(Prop::BG_OVERRIDE_REFLECT, false);
    settings().set(Prop::BG_TEXMAP_USE_REFLECT, true);
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 1));
    settle();
    showAlone(u"Scene", u"Scene Environment");
    IRollupWindow& scene = page(u"Scene");
    const HWND rollout = scene.GetPanelDlg(panelOf(scene, u"Scene Environment"));
    const auto enabled = [rollout](const int id) { return IsWindowEnabled(GetDlgItem(rollout, id)) != FALSE; };
    constexpr int IDC_OVERRIDE_REFLECT = 2022, IDC_REFLECT_MAP_USE = 2023, IDC_MAIN_MAP_USE = 2026,
                  IDC_MAIN_COLOR = 2032, IDC_REFLECT_COLOR = 2035, IDC_VOLUME_MTL = 2091, IDC_SOURCE_HOST = 2107,
                  IDC_MAIN_MAP = 2237, IDC_REFLECT_MAP = 2240;
    EXPECT_TRUE(enabled(IDC_MAIN_COLOR));
    EXPECT_FALSE(enabled(IDC_MAIN_MAP));
    click(GetDlgItem(rollout, IDC_MAIN_MAP_USE));
    ASSERT_TRUE(pumpUntil([&] { return enabled(IDC_MAIN_MAP); }));

    EXPECT_FALSE(enabled(IDC_REFLECT_COLOR));
    EXPECT_FALSE(enabled(IDC_REFLECT_MAP));
    click(GetDlgItem(rollout, IDC_OVERRIDE_REFLECT));
    ASSERT_TRUE(pumpUntil([&] { return enabled(IDC_REFLECT_MAP); }));
    EXPECT_TRUE(enabled(IDC_REFLECT_COLOR));
    EXPECT_TRUE(enabled(IDC_REFLECT_MAP_USE));
    EXPECT_FALSE(enabled(IDC_VOLUME_MTL));
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-environment");

    click(GetDlgItem(rollout, IDC_SOURCE_HOST));
    ASSERT_TRUE(pumpUntil([&] { return !enabled(IDC_MAIN_COLOR); }));
    EXPECT_EQ(settings().get(Prop::BG_SOURCE).asInt(), 0);
    EXPECT_FALSE(enabled(IDC_MAIN_MAP));
    EXPECT_FALSE(enabled(IDC_MAIN_MAP_USE));
}

TEST_F(RenderSetup, AboutShowsTheLogoAndTheVersionsAndItsLinkOpensTheWebPage) {
    open();
    click(GetDlgItem(dialog()->GetHWnd(), 200 + 4));
    settle();
    IRollupWindow& system = page(u"System");
    const int about = panelOf(system, u"About Tamrix Renderer");
    ASSERT_GE(about, 0);
    const HWND rollout = system.GetPanelDlg(about);
    std::u16string text(1024, u'\0');
    text.resize(GetWindowTextW(GetDlgItem(rollout, 2045), text.data(), 1024));
    EXPECT_TRUE(text.starts_with(u"Tamrix version: ")) << MSTR(text).ToUTF8();
    EXPECT_NE(text.find(u"Full-speed, Non-debug, MaxSDK 2019\r\nBuild timestamp: "), std::u16string::npos);
    EXPECT_TRUE(text.ends_with(u"Defines: Wide RGB ")) << MSTR(text).ToUTF8();
    ::BITMAP logo = {};
    const auto image =
        reinterpret_cast<HGDIOBJ>(SendMessageW(GetDlgItem(rollout, 10000), STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(GetObjectW(image, sizeof(logo), &logo), 0);
    EXPECT_EQ(logo.bmWidth, 214);
    EXPECT_EQ(logo.bmHeight, 48);
    offerScreenshot(dialog()->GetHWnd(), "rendersetup-system");

    WindowsStandin::takeShellRecords();
    click(GetDlgItem(rollout, 2056));
    settle();
    const std::vector<WindowsStandin::ShellRecord> shell = WindowsStandin::takeShellRecords();
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_TRUE(shell[0].target.starts_with(u"https://"));
}

} // namespace
} // namespace Testing
