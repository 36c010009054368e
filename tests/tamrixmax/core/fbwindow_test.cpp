#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/thread/thread.h"
#include "tamrixlibwx/widgets/button.h"
#include "tamrixlibwx/widgets/combobox.h"
#include "tamrixlibwx/widgets/spinner.h"
#include "tamrixlibwx/windowlookup.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/fbwindows/maxfbcallbacks.h"
#include "tamrixmax/fbwindows/maxfbwindow.h"
#include "tamrixmax/fbwindows/wxcustomfbwindow.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tests/support/gui/pump.h"
#include "tests/support/gui/screen.h"
#include "tests/support/gui/user.h"
#include "tests/support/gui/windowsearch.h"
#include "tests/support/render/rendertest.h"

#include <engine/propertydescriptor.h>
#include <engine/propertyids.h>
#include <engine/renderelement.h>
#include <engine/statistics.h>
#include <engine/wxvfb.h>
#include <host/bitmapdisplay.h>
#include <host/render.h>
#include <windows/desktoprecords.h>
#include <windows/environment.h>
#include <windows/paths.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <set>
#include <thread>

using namespace Tamrix;

namespace Testing {
namespace {

class FbWindow : public RenderTest {
protected:
    /// The kind is a system setting, which outlives the test.
    ~FbWindow() override { settings().set(Prop::VFB_TYPE, PropertyDescriptor::get(Prop::VFB_TYPE)->defaultValue); }

    static Abstract::FbWindow& window() { return TamrixMax::getActive()->getFbWindow(); }

    static OwnedBitmap newBitmap() {
        BitmapInfo info;
        info.SetType(BMM_FLOAT_RGBA_32);
        info.SetWidth(32);
        info.SetHeight(32);
        return OwnedBitmap(TheManager->Create(&info));
    }
};

TEST_F(FbWindow, OpensOnlyWhenWantedAndAlwaysFillsTheBitmap) {
    ip->SetQuietMode(FALSE);
    const struct {
        VfbType type;
        bool hostShowsFrames;
        bool hostOpens;
        bool engineOpens;
    } cases[] = {{VfbType::NATIVE, true, true, false},
                 {VfbType::NONE, true, false, false},
                 {VfbType::NATIVE, false, false, false},
                 {VfbType::WX, true, false, true},
                 {VfbType::WX, false, false, false}};
    for (const auto& [type, hostShowsFrames, hostOpens, engineOpens] : cases) {
        settings().set(Prop::VFB_TYPE, int(type));
        ip->SetRendShowVFB(hostShowsFrames);
        EXPECT_NEAR(render("r.bg_color = color 51 51 51").mean().g, 0.2f, 1e-3f);
        EXPECT_EQ(HostStandin::displayOf(*ip->GetLastRenderedImage()) != nullptr, hostOpens) << int(type);
        EXPECT_EQ(core().getVfb().isVisible(), engineOpens) << int(type);
    }
}

/// An orange ball high in a black picture, through the engine's own window.
class EngineWindow : public FbWindow {
protected:
    EngineWindow() {
        ip->SetQuietMode(FALSE);
        ip->SetRendShowVFB(TRUE);
        settings().set(Prop::VFB_TYPE, int(VfbType::WX));
        request.width = 64;
        request.height = 48;
        // The size of the renders that its buttons start.
        ip->SetRendWidth(request.width);
        ip->SetRendHeight(request.height);
    }

    ~EngineWindow() override {
        ip->SetRendWidth(640);
        ip->SetRendHeight(480);
    }

    Picture renderBallOnTop() {
        return render(R"(
            r.bg_source = 1; r.bg_color = color 0 0 0
            Sphere radius:12 pos:[0,25,0] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 128 0))
            viewport.setCamera (Freecamera pos:[0,0,150]))");
    }

    wxTopLevelWindow* frame() const { return Wx::findTopLevelWxWindowForNativeHandle(core().getVfb().getWindow()); }

    Wx::Button* button(const wxString& label) const {
        return dynamic_cast<Wx::Button*>(
            findChild(frame(), [&](wxWindow* w) { return dynamic_cast<Wx::Button*>(w) && w->GetLabel() == label; }));
    }

    void press(const wxString& label) const {
        Wx::Button* const found = button(label);
        ASSERT_TRUE(found) << label;
        found->doClick({1, 1});
    }

    /// Whether the ball shows above the middle of the picture, which its area shows at its own size, and not below.
    bool showsBallOnTop() const {
        wxWindow* const picture = findChild(frame(), [](wxWindow* w) { return w->GetName() == "picture"; });
        if (!picture || picture->GetClientSize().x < request.width || picture->GetClientSize().y < request.height) {
            return false;
        }
        const HWND area = HWND(Wx::getWindowNativeHandle(picture));
        const wxSize size = picture->GetClientSize();
        const COLORREF top = screenColorAt(pointIn(area, size.x / 2, size.y / 2 - 12));
        const COLORREF bottom = screenColorAt(pointIn(area, size.x / 2, size.y / 2 + 12));
        return GetRValue(top) > 200 && GetBValue(top) < 60 && GetRValue(bottom) < 30;
    }
};

TEST_F(EngineWindow, ShowsTheRenderUprightAndHandsItToTheHost) {
    const Picture picture = renderBallOnTop();
    EXPECT_GT(picture.at(32, 36).r, 0.9f) << "the host's bitmap, row 0 at the bottom";
    EXPECT_LT(picture.at(32, 12).r, 0.05f);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(frame()->IsShown());
    EXPECT_TRUE(pumpUntil([&] { return showsBallOnTop(); }));
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(HWND(Wx::getWindowNativeHandle(frame())), std::string(folder) + "/enginewindow.png");
    }
}

TEST_F(EngineWindow, HandsTheHostOnlyAPictureThatIsWanted) {
    renderBallOnTop();
    Abstract::FbWindow& engine = window();
    ASSERT_EQ(engine.getType(), VfbType::WX);
    const OwnedBitmap finished = newBitmap();
    engine.renderStarted(finished.get());
    engine.renderFinished();
    EXPECT_GT(pictureOf(*finished).mean().r, 0.01f);

    const OwnedBitmap aborted = newBitmap();
    engine.renderStarted(aborted.get());
    core().abort();
    engine.renderFinished();
    EXPECT_EQ(pictureOf(*aborted).mean().r, 0.f) << "an unfinished render leaves the bitmap alone";

    // Only an interactive render follows the window's size.
    const Pixel size = core().getFrameBuffer().getSize();
    const SharedPtr<Abstract::VfbCallbacks> callbacks = core().getVfb().setCallbacks(nullptr);
    core().getVfb().setCallbacks(callbacks);
    callbacks->onResize(size.x * 2, size.y * 3);
    pumpPending();
    EXPECT_EQ(core().getFrameBuffer().getSize(), size);
}

TEST_F(EngineWindow, ItsButtonsCopySaveAndOpenTheToolWindows) {
    renderBallOnTop();
    ASSERT_TRUE(frame());

    press("Copy to Max");
    const std::vector<Bitmap*> shown = HostStandin::displayedBitmaps();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(MSTR(HostStandin::displayOf(*shown.back())->title), MSTR(u"Copy of Tamrix VFB"));
    EXPECT_GT(pictureOf(*shown.back()).at(32, 36).r, 0.9f) << "upright";

    const std::u16string shot = u"C:\\renders\\shot.exr";
    const std::u16string state = u"C:\\renders\\state.txr";
    Io::createDirs(Io::Path(String(u"C:\\renders")));
    {
        WindowsStandin::ScriptedUser user;
        user.willPickFiles({shot});
        press("Save all...");
        user.willPickFiles({state});
        press("Save state...");
        press("Save...");
    }
    EXPECT_TRUE(Io::fileExists(Io::Path(String(shot.c_str()))));
    EXPECT_TRUE(Io::fileExists(Io::Path(String(state.c_str()))));
    EXPECT_THAT(reports(), testing::IsEmpty());
    {
        WindowsStandin::ScriptedUser user;
        user.willPickFiles({u"C:\\no such folder\\state.txr"});
        press("Save state...");
    }
    EXPECT_THAT(reports(), testing::ElementsAre(isError(0, "The render state could not be saved to " +
                                                               std::string(std::getenv("TAMRIX_HOME")) +
                                                               "/drive_c/no such folder")));

    std::string summary;
    {
        const When user(u"LightMix Setup", [&](const HWND window) {
            if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
                saveScreenshot(window, std::string(folder) + "/enginewindow-lightmix.png");
            }
            auto* const dialog = Wx::findTopLevelWxWindowForNativeHandle(window);
            summary = findChild(dialog, [](wxWindow* w) { return w->GetLabel().EndsWith("MB of memory"); }) ? "y" : "";
            click(HWND(
                Wx::getWindowNativeHandle(findChild(dialog, [](wxWindow* w) { return w->GetLabel() == "Cancel"; }))));
        });
        press("LightMix...");
    }
    EXPECT_EQ(summary, "y");

    auto* const exposure =
        dynamic_cast<Wx::Spinner*>(findChild(frame(), [](wxWindow* w) { return w->GetName() == "Exposure (EV)"; }));
    ASSERT_TRUE(exposure);
    const auto brightness = [&] {
        return Picture{core().getFrameBuffer().getImage(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED)}.mean().r;
    };
    const float before = brightness();
    exposure->setValue(1.f, true);
    EXPECT_FLOAT_EQ(settings().getFloat(Prop::EXPOSURE_EV), 1.f);
    EXPECT_GT(brightness(), before * 1.5f);

    press("Lister...");
    wxWindow* lister = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (lister = wxWindow::FindWindowByLabel("Tamrix Lister")) != nullptr; }));
    lister->Close(true);
}

// A value that the user types may be overruled, by a camera's own exposure for one, before the window reads it back.
TEST_F(EngineWindow, ACorrectionShowsTheSettingThatOverrulesTheUsersEdit) {
    renderBallOnTop();
    auto* const exposure =
        dynamic_cast<Wx::Spinner*>(findChild(frame(), [](wxWindow* w) { return w->GetName() == "Exposure (EV)"; }));
    ASSERT_TRUE(exposure);
    for (const float overruling : {0.f, 2.f}) {
        exposure->setValue(1.f, true);
        settings().set(Prop::EXPOSURE_EV, overruling);
        core().getVfb().setLockedControls(u"", VfbControl::ALL);
        EXPECT_FLOAT_EQ(exposure->getValue(), overruling);
    }
}

// The elements of another render may be as many as before and still others.
TEST_F(EngineWindow, ItsChannelListFollowsElementsThatReplaceAsManyOthers) {
    renderBallOnTop();
    auto* const channels =
        dynamic_cast<Wx::ComboBox*>(findChild(frame(), [](wxWindow* w) { return w->GetName() == "channels"; }));
    ASSERT_TRUE(channels);
    IFrameBuffer& frameBuffer = core().getFrameBuffer();
    const struct {
        RenderPass pass;
        const char16_t* name;
    } cases[] = {{RenderPass::NORMALS, u"Normals"}, {RenderPass::ALBEDO, u"Albedo"}};
    for (const auto& [pass, name] : cases) {
        frameBuffer.removeElements();
        RenderElementData element;
        element.pass = pass;
        element.name = name;
        ASSERT_TRUE(frameBuffer.addElement(element));
        core().getVfb().refresh(true);
        ASSERT_EQ(channels->getCount(), 3);
        EXPECT_EQ(channels->getLabel(2), String(name));
    }
}

TEST_F(EngineWindow, TheRenderButtonRendersAndClosingHidesTheWindow) {
    renderBallOnTop();
    ASSERT_TRUE(frame());
    core().getFrameBuffer().clear();
    press("Render");
    EXPECT_TRUE(pumpUntil([&] { return pictureOf(*ip->GetLastRenderedImage()).at(32, 36).r > 0.9f; }));
    EXPECT_GT(core().getStatistics().getCounter(StatCounter::PASSES), 0);

    closeWindow(HWND(Wx::getWindowNativeHandle(frame())));
    EXPECT_TRUE(pumpUntil([&] { return !core().getVfb().isVisible(); }));
    EXPECT_TRUE(TamrixMax::getActive()->getFbWindow().show(true));
    EXPECT_TRUE(core().getVfb().isVisible());
}

TEST_F(EngineWindow, ResumesARenderOfItsHistory) {
    settings().set(Prop::VFB_HISTORY_AUTOSAVE, true);
    renderBallOnTop();
    settings().set(Prop::VFB_HISTORY_AUTOSAVE, false);
    const auto* const history =
        dynamic_cast<wxListBox*>(findChild(frame(), [](wxWindow* w) { return w->GetName() == "history"; }));
    ASSERT_TRUE(history);
    ASSERT_GE(history->GetCount(), 1u);
    const_cast<wxListBox*>(history)->SetSelection(int(history->GetCount()) - 1);

    settings().set(Prop::PASS_LIMIT, 9);
    press("Resume from history");
    EXPECT_TRUE(pumpUntil([&] { return core().getStatistics().getCounter(StatCounter::PASSES) == 9; }))
        << "four passes of the state and five more";
    EXPECT_TRUE(pumpUntil([&] { return showsBallOnTop(); }));
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveScreenshot(HWND(Wx::getWindowNativeHandle(frame())), std::string(folder) + "/enginewindow-history.png");
    }
}

TEST_F(EngineWindow, StartsAndStopsInteractiveRendersAndResumesAStateFromAFile) {
    renderBallOnTop();
    TamrixMax& renderer = *TamrixMax::getActive();
    settings().set(Prop::INTERACTIVE_PASS_LIMIT, 0);
    press("Interactive");
    ASSERT_TRUE(renderer.getInteractiveRender());
    EXPECT_EQ(renderer.getFbWindow().getType(), VfbType::WX);
    press("Stop");
    EXPECT_TRUE(pumpUntil([&] { return !renderer.getInteractiveRender(); }));

    settings().set(Prop::PASS_LIMIT, 4);
    renderBallOnTop();
    const std::u16string state = u"C:\\state.txr";
    {
        WindowsStandin::ScriptedUser user;
        user.willPickFiles({state});
        press("Save state...");
        settings().set(Prop::PASS_LIMIT, 6);
        user.willPickFiles({state});
        press("Resume file...");
        ASSERT_EQ(user.fileDialogs().size(), 2u);
        EXPECT_EQ(user.fileDialogs()[1].title, u"Select file");
    }
    EXPECT_TRUE(pumpUntil([&] { return core().getStatistics().getCounter(StatCounter::PASSES) == 6; }))
        << "four passes of the file and two more";
}

TEST_F(EngineWindow, RemembersItsLayoutInTheDialogState) {
    renderBallOnTop();
    press("Panel");
    const Optional<String> saved = MaxEnvironment::get().getDialogState(9007);
    ASSERT_TRUE(saved);
    VfbTabState state;
    ASSERT_TRUE(fromStr(*saved, state));
    EXPECT_EQ(state.sidePanel, 1);

    core().getVfb().setTabState({});
    EXPECT_TRUE(TamrixMax::getActive()->getFbWindow().show(true));
    EXPECT_EQ(core().getVfb().getTabState().sidePanel, 1) << "restored when shown";
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        pumpPending();
        saveScreenshot(HWND(Wx::getWindowNativeHandle(frame())), std::string(folder) + "/enginewindow-panel.png");
    }
}

TEST_F(EngineWindow, ClosingItStopsOnlyARenderThatWouldNotEndBySelf) {
    // Closing the window in the middle of a final render of many passes.
    struct CloseDuringRender final : RendProgressCallback {
        explicit CloseDuringRender(ICore& core) : core(core) {}
        void SetTitle(const MCHAR*) override {}
        int Progress(int, int) override {
            if (!closed && core.getStatistics().getCounter(StatCounter::PASSES) > 1) {
                closed = true;
                const SharedPtr<Abstract::VfbCallbacks> callbacks = core.getVfb().setCallbacks(nullptr);
                core.getVfb().setCallbacks(callbacks);
                callbacks->onClose();
            }
            return RENDPROG_CONTINUE;
        }
        ICore& core;
        bool closed = false;
    };
    constexpr int TIME_LIMIT_MS = 2500;
    script("Sphere radius:20");
    for (const bool baking : {false, true}) {
        settings().set(Prop::PASS_LIMIT, 0);
        settings().set(Prop::TIME_LIMIT, TIME_LIMIT_MS);
        settings().set(Prop::IS_BAKING, baking);
        CloseDuringRender progress(core());
        request.progress = &progress;
        render();
        EXPECT_TRUE(progress.closed);
        const std::int64_t rendered = core().getStatistics().getPhaseTime(RenderPhase::RENDERING);
        EXPECT_EQ(rendered < TIME_LIMIT_MS * 3 / 4, baking) << baking << ": " << rendered << " ms";
    }
    settings().set(Prop::IS_BAKING, false);
}

TEST_F(EngineWindow, RepaintsItselfDuringARenderAtTheLegacyPace) {
    // What the window's title shows of the passes while the host, which refreshes it far too seldom, waits.
    struct WatchTitle final : RendProgressCallback {
        explicit WatchTitle(ICore& core) : core(core) {}
        void SetTitle(const MCHAR*) override {}
        int Progress(int, int) override {
            if (wxTopLevelWindow* const frame = Wx::findTopLevelWxWindowForNativeHandle(core.getVfb().getWindow())) {
                shown.insert(frame->GetTitle().ToStdString());
            }
            return RENDPROG_CONTINUE;
        }
        ICore& core;
        std::set<std::string> shown;
    };
    script("Sphere radius:20");
    settings().set(Prop::VFB_UPDATE_INTERVAL, 600000);
    settings().set(Prop::VFB_TITLE, String(u"%p"));
    settings().set(Prop::PASS_LIMIT, 0);
    settings().set(Prop::TIME_LIMIT, 1200);
    std::size_t titles[2] = {};
    for (const int pace : {600000, 20}) {
        settings().set(Prop::LEGACY_VFB_UPDATE_INTERVAL, pace);
        WatchTitle progress(core());
        request.progress = &progress;
        render();
        titles[pace == 20] = progress.shown.size();
    }
    EXPECT_LE(titles[0], 2u) << "only as the render starts";
    EXPECT_GT(titles[1], 3u) << "pass after pass";
}

TEST(LockedControls, ExplainWhatACameraOrTheModeLocks) {
    const struct {
        std::vector<std::pair<PropertyId, Property>> values;
        std::vector<PropertyId> overrides;
        int enabled;
        std::vector<const char*> starts;
    } cases[] = {
        {{{Prop::DENOISE_MODE, 2}}, {}, VfbControl::ALL, {}},
        {{}, {}, VfbControl::ALL & ~0x400, {"To use 'Denoise amount'"}},
        {{{Prop::DENOISE_MODE, 3}, {Prop::INTERACTIVE, true}},
         {},
         VfbControl::ALL & ~0x400,
         {"Blending denoised image"}},
        {{{Prop::DENOISE_MODE, 2}, {Prop::EXPOSURE_TYPE, 1}},
         {Prop::EXPOSURE_EV},
         VfbControl::ALL & ~0x40,
         {"EV spinner is disabled because photographic"}},
        {{{Prop::DENOISE_MODE, 2}},
         {Prop::HIGHLIGHT_COMPRESSION, Prop::EXPOSURE_EV, Prop::SHARPENING_AMOUNT},
         0x6C440 & ~0x40 & ~0x40000,
         {"Tone mapping controls", "EV spinner is disabled, because", "Sharpening controls"}},
    };
    for (const auto& [values, overrides, enabled, starts] : cases) {
        MaxSettings settings;
        for (const auto& [id, value] : values) {
            settings.set(id, value);
        }
        for (const PropertyId id : overrides) {
            settings.setOverride(id, settings.get(id));
        }
        const LockedControls locked = getLockedControls(settings);
        EXPECT_EQ(locked.enabled, enabled) << std::hex << enabled;
        const Stack<String> lines = locked.explanation.explode(u"\n\n", String::ExplodeMode::DROP_EMPTY);
        ASSERT_EQ(lines.size(), int(starts.size())) << locked.explanation.toUtf8().cStr();
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].startsWith(String::fromUtf8(starts[i]))) << lines[i].toUtf8().cStr();
        }
    }
}

TEST_F(FbWindow, FollowsTheExposureAfterTheRender) {
    render("r.bg_color = color 51 51 51");
    script("r.camera_exposureEv = 1");
    pumpPending();
    EXPECT_NEAR(pictureOf(*ip->GetLastRenderedImage()).mean().g, 0.4f, 1e-3f);
}

TEST_F(FbWindow, UpdatesThatOutrunItsRefreshesLeaveTheMessageLoopItsTurn) {
    struct SlowWindow final : Abstract::FbWindow {
        VfbType getType() const override { return VfbType::NATIVE; }
        void renderStarted(::Bitmap*) override {}
        void renderFinished() override {}
        bool show(bool) override { return true; }
        std::int64_t lastRefreshTime() const override { return 0; }
        void settingsChanged() override {}

        void refresh(bool) override {
            ++refreshes;
            if (outrun && refreshes < 100) {
                Utils::sleep(20);
                update();
            }
        }

        void update() {
            std::jthread([this] { callbacks->onUpdate(); });
        }

        const SharedPtr<MaxFbCallbacks> callbacks = makeShared<MaxFbCallbacks>(*this);
        int refreshes = 0;
        bool outrun = false;
    } slow;

    slow.update();
    slow.update();
    pumpPending();
    EXPECT_EQ(slow.refreshes, 1);

    slow.outrun = true;
    slow.update();
    EXPECT_TRUE(pumpUntil([&] { return slow.refreshes > 3; }));
    EXPECT_LT(slow.refreshes, 100);
}

TEST_F(FbWindow, ForgetsOnlyTheBitmapThatIsDeleted) {
    OwnedBitmap earlier = newBitmap();
    OwnedBitmap later = newBitmap();
    window().renderStarted(earlier.get());
    window().renderStarted(later.get());

    earlier.reset();
    EXPECT_TRUE(window().show(false));
    later.reset();
    EXPECT_FALSE(window().show(false));
    window().refresh(true);
}

TEST_F(FbWindow, WatchesTheImageThatItStartsWithAndLeavesNothingOnIt) {
    render();
    BitmapInfo unnamed;
    Bitmap& image = *ip->GetLastRenderedImage();
    script("r = undefined; renderers.current = TamrixRenderer()");
    EXPECT_NE(image.FindOutput(&unnamed), nullptr);

    image.RemoveOutput(image.FindOutput(&unnamed));
    EXPECT_EQ(image.FindOutput(&unnamed), nullptr);
    EXPECT_FALSE(window().show(false));
}

TEST_F(FbWindow, TakesNoImageOnASlave) {
    render();
    HostStandin::setNetServer(true);
    for (const auto& [mode, isSlave] : {std::pair(u" SlaveMode ", true), std::pair(u"slavemode", false)}) {
        SetEnvironmentVariableW(u"TamrixDrSlave", mode);
        script("renderers.current = TamrixRenderer()");
        EXPECT_EQ(window().show(false), !isSlave);
    }
    SetEnvironmentVariableW(u"TamrixDrSlave", nullptr);
}

} // namespace
} // namespace Testing
