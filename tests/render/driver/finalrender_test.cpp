#include "tamrixmax/core/drivercodes.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/support/gui/pump.h"
#include "tests/support/host/foreignclass.h"
#include "tests/support/render/rendertest.h"

#include <engine/errorwindow.h>
#include <engine/framebuffer.h>
#include <engine/geometry.h>
#include <engine/library.h>
#include <engine/statistics.h>
#include <host/assettracking.h>
#include <host/bitmap.h>
#include <host/gamma.h>
#include <host/material.h>
#include <host/node.h>
#include <host/viewport.h>
#include <windows/display.h>
#include <windows/priorityclass.h>

#include <filesystem>

using namespace Tamrix;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace Testing {
namespace {

/// A grey ball in front of a white sky, with a dark light so that the host supplies none.
constexpr const char* BALL = R"(
    r.bg_color = color 255 255 255
    ball = Sphere name:"Ball" radius:40 material:(Standardmaterial diffuse:(color 51 51 51))
    Omnilight pos:[0,0,500] multiplier:0
    viewport.setCamera (Freecamera pos:[0,0,200]))";

/// Acts once, from the host's progress display, when the engine has finished a pass.
class Interruption : public RendProgressCallback {
public:
    Interruption(ICore& core, std::function<int()> act) : core(core), act(std::move(act)) {}

    void SetTitle(const MCHAR* newTitle) override { title = newTitle; }

    int Progress(int, int) override {
        const bool isTime = act && core.getStatistics().getCounter(StatCounter::PASSES) > 0;
        return isTime ? std::exchange(act, nullptr)() : RENDPROG_CONTINUE;
    }

    MSTR title;

private:
    ICore& core;
    std::function<int()> act;
};

class ThrowingMap final : public Texmap {
public:
    AColor EvalColor(ShadeContext&) override { throw std::runtime_error("out of paint"); }
    Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }
    void Update(TimeValue, Interval&) override {}
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }
    RefTargetHandle Clone(RemapDir&) override { return new ThrowingMap; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
};

ForeignClass<ForeignMtl> velvetClass(u"Velvet", Class_ID(7, 2));

class FinalRender : public RenderTest {
protected:
    /// A render without a limit, which only `act` can end.
    Picture renderUntil(const std::function<int()>& act) {
        Interruption interruption(core(), act);
        request.progress = &interruption;
        const Picture picture = render("r.main_passLimit = 0");
        request.progress = nullptr;
        EXPECT_THAT(interruption.title.ToUTF8(), HasSubstr("Rendering pass"));
        return picture;
    }

    std::int64_t passes() const { return core().getStatistics().getCounter(StatCounter::PASSES); }
};

TEST_F(FinalRender, AnEmptySceneShowsItsBackground) {
    const Picture picture = render("r.bg_color = color 51 102 255");
    EXPECT_TRUE(isNear(picture.mean(), Rgb(0.2f, 0.4f, 1.f), 1e-3f));
    EXPECT_EQ(picture.center().a, 0.f);
    EXPECT_EQ(passes(), 4);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(FinalRender, ThePictureKeepsItsCamerasExposureWhenItIsAdjustedAfterwards) {
    const Picture rendered = render(R"(
        r.bg_source = 1; r.bg_color = color 255 255 255
        viewport.setCamera (TamrixCam targeted:false exposureSource:1 simpleExposure:-2))");
    EXPECT_NEAR(rendered.center().g, 0.25f, 0.01f);

    script("r.camera_colorTint = color 0 255 255");
    pumpPending();
    const Picture adjusted = pictureOf(*ip->GetLastRenderedImage());
    EXPECT_LT(adjusted.center().r, 0.1f);
    EXPECT_NEAR(adjusted.center().g, 0.25f, 0.1f);
    EXPECT_FALSE(settings().isOverridden(Tamrix::Prop::EXPOSURE_EV));
}

TEST_F(FinalRender, CloseReleasesTheScene) {
    const Picture picture = render(BALL);
    EXPECT_NEAR(picture.center().g, 0.2f, 0.02f);
    EXPECT_EQ(engineScene().getGeometryGroups().size(), 1);
    closeRender();
    EXPECT_EQ(engineScene().getGeometryGroups().size(), 0);
    EXPECT_TRUE(render() == picture);
}

TEST_F(FinalRender, SettingsAreReadAtTheFramesTime) {
    script("r.bg_color = color 51 51 51; animate on (at time 10 (r.camera_exposureEv = 2))");
    EXPECT_NEAR(render().mean().g, 0.2f, 1e-3f);
    request.time = 10 * 160;
    EXPECT_NEAR(render().mean().g, 0.8f, 1e-3f);
}

TEST_F(FinalRender, StringOptionsHoldForTheRenderOnly) {
    render(R"(r.stringOptions = "Int progressive.passLimit = 2")");
    EXPECT_EQ(passes(), 2);
    EXPECT_EQ(script("r.main_passLimit"), "4");
    EXPECT_EQ(settings().getInt(Prop::PASS_LIMIT), 4);

    render(R"(r.stringOptions = "Int noSuchThing = 2")");
    EXPECT_EQ(passes(), 4);
    EXPECT_THAT(reports(), ElementsAre(isError(DriverCode::BAD_STRING_OPTIONS, "noSuchThing")));
}

TEST_F(FinalRender, NoiseChangesFromFrameToFrameUnlessItIsLocked) {
    const Picture first = render(BALL);
    request.time = 160;
    EXPECT_TRUE(render() == first);
    const Picture unlocked = render("r.lockSamplingPattern = false");
    EXPECT_TRUE(render() == unlocked);
    request.time = 320;
    EXPECT_FALSE(render() == unlocked);
}

TEST_F(FinalRender, ARegionLeavesTheRestOfTheImage) {
    render("r.bg_color = color 255 0 0");
    ViewExp& view = ip->GetActiveViewExp();
    const RECT whole = view.GetDammageRect();
    view.SetRegionRect({0, 0, whole.right / 2, whole.bottom / 2});
    request.type = RENDTYPE_REGION;

    const Picture picture = render("r.bg_color = color 0 255 0");
    EXPECT_TRUE(isNear(picture.at(15, 16), Rgb(0.f, 1.f, 0.f), 1e-3f));
    EXPECT_TRUE(isNear(picture.at(16, 16), Rgb(1.f, 0.f, 0.f), 1e-3f));
    EXPECT_TRUE(isNear(picture.at(15, 15), Rgb(1.f, 0.f, 0.f), 1e-3f));
}

TEST_F(FinalRender, RendersOnlyTheSelectionWhenAskedTo) {
    script("Box(); select (Sphere())");
    for (const RendType type : {RENDTYPE_SELECT, RENDTYPE_REGION_SEL, RENDTYPE_CROP_SEL}) {
        request.type = type;
        render();
        EXPECT_EQ(engineScene().getGeometryGroups().size(), 1) << type;
    }
}

TEST_F(FinalRender, CancellingKeepsThePicture) {
    script(BALL);
    EXPECT_NEAR(renderUntil([] { return RENDPROG_ABORT; }).center().g, 0.2f, 0.05f);
    EXPECT_EQ(core().getResultState(), ResultState::STOPPED);
    EXPECT_FALSE(core().getStatistics().getRenderState().running);

    render("r.main_passLimit = 3");
    EXPECT_EQ(passes(), 3);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(FinalRender, AnExceptionInAWorkerFailsItWithItsTextAndTheNextOneWorks) {
    script(BALL);
    settings().setTexmap(RendererParam::BG_TEXMAP, new ThrowingMap);
    EXPECT_THROW(render(), HostStandin::HostError);
    EXPECT_THAT(reports(), ElementsAre(isError(DriverCode::RENDER_FAILED, "out of paint")));

    EXPECT_NEAR(render("r.bg_texmap = undefined").center().g, 0.2f, 0.02f);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(FinalRender, EndsWhenTheSceneIsResetUnderIt) {
    script(BALL);
    script("ball.material.diffuseMap = Checker()");
    request.keepOpen = false;
    renderUntil([&] {
        ip->FileReset();
        return RENDPROG_CONTINUE;
    });
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(FinalRender, LocksTheHostWhileItRunsWhenAskedTo) {
    script("r.system_lockMax = true");
    renderUntil([&] {
        EXPECT_FALSE(IsWindowEnabled(ip->GetMAXHWnd()));
        return RENDPROG_ABORT;
    });
    EXPECT_TRUE(IsWindowEnabled(ip->GetMAXHWnd()));
    script("r.system_lockMax = false");
}

TEST_F(FinalRender, AMaterialPreviewCanBeDrawnMeanwhile) {
    script(BALL);
    BitmapInfo info;
    info.SetType(BMM_FLOAT_RGBA_32);
    info.SetWidth(16);
    info.SetHeight(16);
    const OwnedBitmap sample(TheManager->Create(&info));

    const Picture scene = renderUntil([&] {
        HostStandin::renderMaterialPreview(*node(u"Ball").GetMtl(), *sample);
        return RENDPROG_ABORT;
    });
    EXPECT_NEAR(scene.at(0, 0).g, 1.f, 1e-3f);
    const Picture preview = pictureOf(*sample);
    EXPECT_EQ(preview.center().a, 1.f);
    EXPECT_GT(preview.center().g, 0.02f);
    EXPECT_EQ(preview.at(0, 0).a, 0.f);
}

TEST_F(FinalRender, AMissingTextureIsReportedOnceWithItsButton) {
    script(BALL);
    ip->SetQuietMode(FALSE);
    ip->SetRendShowVFB(FALSE);
    const Picture picture = render(R"(
        for i = 1 to 2 do Box pos:[0,0,-100] material:(Standardmaterial diffuseMap:(Bitmaptexture filename:"/no/such.png")))");
    EXPECT_NEAR(picture.center().g, 0.2f, 0.02f);
    EXPECT_THAT(reports(), ElementsAre(Report{true, DriverCode::MISSING_ASSETS,
                                              "Required asset file(s) could not be located:\n\n/no/such.png"}));
    EXPECT_TRUE(Library::getErrorWindow().runAction(0));
    EXPECT_TRUE(IsAssetTrackingVisible());
}

TEST_F(FinalRender, AnUnknownMaterialIsReportedOnceAndTheRestRenders) {
    velvetClass.install();
    script(BALL);
    const Picture picture = render(R"(
        velvet = Velvet name:"Curtain"
        for i = 1 to 2 do Box pos:[i * 100 - 150, 0, -100] material:velvet)");
    EXPECT_NEAR(picture.center().g, 0.2f, 0.02f);
    EXPECT_THAT(reports(), ElementsAre(isWarning(32, "Material type 'Velvet' is not supported.\nOffending material: "
                                                     "Curtain")));
}

TEST_F(FinalRender, WarnsOfAHostWithoutGammaAndMendsIt) {
    ip->SetQuietMode(FALSE);
    ip->SetRendShowVFB(FALSE);
    gammaMgr.Enable(FALSE);
    render();
    EXPECT_THAT(reports(), ElementsAre(isWarning(DriverCode::UNUSUAL_GAMMA)));
    EXPECT_TRUE(Library::getErrorWindow().runAction(0));
    render();
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(FinalRender, ARenderServerGivesWayAndWarnsOfAnEndlessRender) {
    HostStandin::setNetServer(true);
    renderUntil([] { return RENDPROG_ABORT; });
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), BELOW_NORMAL_PRIORITY_CLASS);
    EXPECT_THAT(reports(), ElementsAre(isWarning(DriverCode::ENDLESS_NETWORK_RENDER)));
}

TEST_F(FinalRender, AutosaveKeepsTheLatestFewRenders) {
    const std::string folder = newScratchFolder();
    script("r.vfb_autosave_enable = true; r.vfb_autosave_countEnd = 2");
    script("r.vfb_autosave_filename = \"" + folder + "/shot.txr\"");
    for (const char* grey : {"51", "102", "204"}) {
        render(std::string("g = ") + grey + "; r.bg_color = color g g g");
    }
    const auto statisticsOf = [&](const std::string& name) {
        std::filesystem::copy_file(folder + "/" + name, folder + "/" + name + ".exr");
        return runCommand("oiiotool --stats " + shellWord(folder + "/" + name + ".exr")).output;
    };
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
    EXPECT_THAT(statisticsOf("shot-end-1.txr"), testing::ContainsRegex("Avg: .* 0\\.(8000|7999)"));
    EXPECT_THAT(statisticsOf("shot-end-2.txr"), testing::ContainsRegex("Avg: .* 0\\.(4000|3999)"));

    render("r.vfb_autosave_filename = \"" + folder + "/shot-end-1.txr/below-a-file\"");
    EXPECT_THAT(reports(), ElementsAre(isWarning(DriverCode::AUTOSAVE_FAILED)));
    script("r.vfb_autosave_enable = false");
}

TEST(CommandLineRender, SavesThePictureAndPassesReportsOn) {
    const std::string folder = newScratchFolder();
    writeRealFile(folder + "/scene.ms",
                  R"(Box material:(Standardmaterial diffuseMap:(Bitmaptexture filename:"/no/such.png")))");
    const CommandResult result = runCommand(
        "TAMRIX_HOME=" + shellWord(folder) + " " + shellWord(binFolder() + "/tamrix-host") + " " +
        shellWord(folder + "/scene.ms") + " --size 8x8 --passes 1 -o " + shellWord(folder + "/out.exr") + " 2>&1");
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.output, HasSubstr("error: [37] Required asset file(s)"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/out.exr"));
}

TEST(CommandLineRender, TheHelpNamesTheRenderersScriptInterface) {
    const CommandResult result = runCommand("TAMRIX_HOME=" + shellWord(newScratchFolder()) + " " +
                                            shellWord(binFolder() + "/tamrix-host") + " --help");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("\n  TamrixRenderer.TamrixFp (30 functions)\n"));
    // Only the extensions that can be typed: the renderer's JPEG format also claims .jpg with an invisible character.
    EXPECT_THAT(result.output,
                HasSubstr("by extension:\n  bmp, exr, hdr, jpe, jpeg, jpg, png, tga, tif, tiff, tjp, tjpg, "
                          "txr\n"));
}

// A script cannot wait for what it queues: the program runs that once the script has ended, as the host's main loop
// would, and a resume among it is the render of -o's frame.
TEST(CommandLineRender, AResumeThatAScriptAsksForRendersWhenTheScriptHasEnded) {
    const std::string folder = newScratchFolder();
    const std::string scene = "renderers.current = TamrixRenderer()\nSphere radius:30\n"
                              "viewport.setCamera (Freecamera pos:[0,0,150])\n";
    writeRealFile(folder + "/dump.ms", scene + "renderers.current.main_passLimit = 3\n"
                                               "render outputwidth:8 outputheight:8\n"
                                               "print (TamrixRenderer.TamrixFp.dumpVfb \"state.txr\")");
    const auto run = [&](const std::string& arguments) {
        return runCommand("cd " + shellWord(folder) + " && TAMRIX_HOME=" + shellWord(folder) + " " +
                          shellWord(binFolder() + "/tamrix-host") + " " + arguments + " 2>&1");
    };
    const CommandResult dumped = run("dump.ms");
    ASSERT_EQ(dumped.status, 0) << dumped.output;
    const auto resume = [&](const std::string& state, const std::string& options) {
        writeRealFile(folder + "/resume.ms", scene +
                                                 "renderers.current.main_passLimit = 5\n"
                                                 "print (TamrixRenderer.TamrixFp.loadAndResume \"" +
                                                 state + "\")");
        return run("resume.ms --size 8x8 " + options);
    };

    const CommandResult saved = resume("state.txr", "-o out.exr");
    EXPECT_EQ(saved.status, 0) << saved.output;
    EXPECT_THAT(saved.output, testing::ContainsRegex("\nsaved out.exr \\(1 of 1 frame, 5 passes, [0-9.]+ s\\)\n$"))
        << "three passes of the file and two more";
    EXPECT_THAT(saved.output, testing::Not(HasSubstr("running already")));
    EXPECT_TRUE(std::filesystem::exists(folder + "/out.exr"));
    const CommandResult kept = resume("state.txr", "");
    EXPECT_EQ(kept.status, 0) << kept.output;

    for (const std::string options : {"", "-o gone.exr"}) {
        const CommandResult missing = resume("gone.txr", options);
        EXPECT_EQ(missing.status, 3) << options << "\n" << missing.output;
        EXPECT_THAT(
            missing.output,
            HasSubstr("error: The render state gone.txr cannot be resumed from: Error reading image 'gone.txr'"))
            << options;
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "/gone.exr")) << "rendered afresh";
}

TEST(CommandLineRender, ATextureThatIsNoImageIsReportedAsMissingWithTheReason) {
    const std::string folder = newScratchFolder();
    std::filesystem::create_directories(folder + "/scenes/maps");
    writeRealFile(folder + "/scenes/maps/damaged.png", "no picture");
    writeRealFile(folder + "/scenes/scene.ms", R"(renderers.current = TamrixRenderer()
        Box material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:"maps/damaged.png"))
        Plane material:(Standardmaterial diffuseMap:(Bitmaptexture filename:"maps/gone.png")))");
    const CommandResult result =
        runCommand("cd " + shellWord(folder) + " && TAMRIX_HOME=" + shellWord(folder) + " " +
                   shellWord(binFolder() + "/tamrix-host") + " scenes/scene.ms --size 8x8 --passes 1 -o out.exr 2>&1");
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.output, HasSubstr("error: " + folder + "/scenes/maps/damaged.png cannot be read: "));
    EXPECT_THAT(result.output, HasSubstr("error: [37] Required asset file(s) could not be located:\n\n" + folder +
                                         "/scenes/maps/damaged.png\n" + folder + "/scenes/maps/gone.png\n"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/out.exr"));
}

TEST(CommandLineRender, ALightProfileThatIsDamagedIsReportedOnceWithTheReason) {
    const std::string folder = newScratchFolder();
    writeRealFile(folder + "/damaged.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 x\n");
    writeRealFile(folder + "/scene.ms", "renderers.current = TamrixRenderer()\nPlane()\nTamrixLight iesFile:\"" +
                                            folder + "/damaged.ies\" pos:[0,0,50]");
    const CommandResult result = runCommand(
        "TAMRIX_HOME=" + shellWord(folder) + " " + shellWord(binFolder() + "/tamrix-host") + " " +
        shellWord(folder + "/scene.ms") + " --size 8x8 --passes 1 -o " + shellWord(folder + "/out.exr") + " 2>&1");
    EXPECT_EQ(result.status, 3);
    const std::string report = "error: [72] The IES profile '" + folder + "/damaged.ies' cannot be read";
    EXPECT_THAT(result.output, HasSubstr(report + ", so the light shines without it.\nError in IES file: "));
    EXPECT_EQ(result.output.find(report), result.output.rfind(report)) << result.output;
    EXPECT_TRUE(std::filesystem::exists(folder + "/out.exr"));
}

} // namespace
} // namespace Testing
