// What the artist sees of an interactive render.

#include "tamrixlib/common/exception.h"
#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/renderhandler.h"
#include "tamrixmax/interactive/interactiverender.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tests/support/engine/shapes.h"
#include "tests/support/gui/pump.h"
#include "tests/support/gui/user.h"
#include "tests/support/render/scatterlists.h"
#include "tests/tamrixmax/interactive/twoballs.h"

#include <engine/framebuffer.h>
#include <engine/map.h>
#include <engine/statistics.h>
#include <engine/wxvfb.h>
#include <host/bitmapdisplay.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/rendersetup.h>
#include <host/viewport.h>
#include <windows/controls.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

using Interactive = TwoBallsTest;

TEST_F(Interactive, MovingANodeBuildsNoMeshAgain) {
    EXPECT_TRUE(shows(start(), -50, 0, RED));
    EXPECT_EQ(builtGroups(), 2);

    const Picture picture = edit("left.pos = [-50,50,0]");
    EXPECT_TRUE(shows(picture, -50, 0, SKY));
    EXPECT_TRUE(shows(picture, -50, 50, RED));
    EXPECT_TRUE(shows(picture, 50, 0, GREEN));
    EXPECT_EQ(builtGroups(), 0);
    EXPECT_EQ(frameCount(), 2);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Interactive, EditingAMaterialBuildsNoMeshAgainAndReplacingOneOnlyItsNode) {
    start();
    const Picture edited = edit("redMtl.diffuse = color 0 0 204");
    EXPECT_TRUE(shows(edited, -50, 0, BLUE));
    EXPECT_TRUE(shows(edited, 50, 0, GREEN));
    EXPECT_EQ(builtGroups(), 0);

    EXPECT_TRUE(shows(edit("fresh = Standardmaterial diffuse:(color 204 0 0); right.material = fresh"), 50, 0, RED));
    EXPECT_EQ(builtGroups(), 1);
    EXPECT_TRUE(shows(edit("fresh.diffuse = color 0 204 0"), 50, 0, GREEN)) << "the new material is watched too";
}

TEST_F(Interactive, ADeletedNodeGoesAndUndoBringsItBack) {
    start();
    const Picture without = edit([&] { undoably([&] { ip->DeleteNode(&node(u"left")); }); });
    EXPECT_TRUE(shows(without, -50, 0, SKY));
    EXPECT_TRUE(shows(without, 50, 0, GREEN));
    EXPECT_EQ(builtGroups(), 0);

    EXPECT_TRUE(shows(edit([] { theHold.Undo(); }), -50, 0, RED));
    EXPECT_EQ(builtGroups(), 1);
    EXPECT_TRUE(shows(edit("left.pos = [-50,50,0]"), -50, 50, RED));
}

/// The blue pixels of a picture: those of the scattered boxes, which nothing else in the scene has.
int bluePixels(const Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.pixels.height(); ++y) {
        for (int x = 0; x < picture.pixels.width(); ++x) {
            const Rgb pixel = picture.at(x, y);
            count += pixel.b > 0.4f && pixel.r < 0.2f && pixel.g < 0.2f;
        }
    }
    return count;
}

/// A scatter of blue boxes on a hidden ground between the balls.
class ScatteredBoxes : public TwoBallsTest {
protected:
    ScatteredBoxes() {
        script(R"(
        Plane name:"Ground" length:60 width:60 pos:[0,0,-30] isHidden:true
        rockMtl = Standardmaterial diffuse:(color 0 0 204) selfIllumAmount:100
        Box name:"Rock" length:8 width:8 height:8 pos:[0,0,-400] isHidden:true material:rockMtl
        TScatter name:"Scat")");
        IParamBlock2& block = *node(u"Scat").GetObjectRef()->GetParamBlock(0);
        block.SetValue(ScatterParam::SURFACE_COUNT, 0, 60);
        appendToScatterList(block, ScatterParam::DISTRIBUTION_OBJECTS, node(u"Ground"));
        appendToScatterList(block, ScatterParam::SCATTERED_OBJECTS, node(u"Rock"));
    }
};

TEST_F(ScatteredBoxes, ADeletedScatterTakesEveryCopyWithIt) {
    const Picture scattered = start();
    ASSERT_GT(bluePixels(scattered), 10);
    EXPECT_TRUE(shows(scattered, -50, 0, RED));

    const Picture without = edit([&] { undoably([&] { ip->DeleteNode(&node(u"Scat")); }); });
    EXPECT_EQ(bluePixels(without), 0) << "no copy stays behind";
    EXPECT_TRUE(shows(without, -50, 0, RED));
    EXPECT_TRUE(shows(without, 50, 0, GREEN));
    EXPECT_THAT(reports(), IsEmpty());

    EXPECT_GT(bluePixels(edit([] { theHold.Undo(); })), 10) << "undo brings the copies back";
}

TEST_F(ScatteredBoxes, ADeletedModelOrGroundTakesTheCopiesWithIt) {
    for (const char16_t* const deleted : {u"Rock", u"Ground"}) {
        SCOPED_TRACE(String(deleted).toStdString());
        ASSERT_GT(bluePixels(start()), 10);
        EXPECT_EQ(bluePixels(edit([&] { undoably([&] { ip->DeleteNode(&node(deleted)); }); })), 0);
        EXPECT_THAT(reports(), IsEmpty());
        stop();
        theHold.Undo();
    }
}

TEST_F(Interactive, NewReshapedAndHiddenNodesAreTranslatedAlone) {
    start();
    EXPECT_TRUE(shows(edit("top = Sphere radius:22 pos:[0,50,0] material:redMtl"), 0, 50, RED));
    EXPECT_EQ(builtGroups(), 1);
    EXPECT_TRUE(shows(edit("top.radius = 1"), 0, 50, SKY));
    EXPECT_EQ(builtGroups(), 1);
    EXPECT_TRUE(shows(edit("right.isHidden = true"), 50, 0, SKY));
    EXPECT_EQ(builtGroups(), 0);
    EXPECT_TRUE(shows(edit("right.isHidden = false"), 50, 0, GREEN));
    EXPECT_EQ(builtGroups(), 1);
}

TEST_F(Interactive, FollowsTheCameraTheTimeTheEnvironmentAndTheSettings) {
    start("animate on at time 10 right.pos = [50,-50,0]");
    EXPECT_TRUE(shows(edit("sliderTime = 10"), 50, -50, GREEN));

    EXPECT_TRUE(shows(edit("cam.pos = [-50,0,500]"), 0, 0, RED));
    EXPECT_EQ(builtGroups(), 0);

    EXPECT_TRUE(shows(edit("backgroundColor = color 0 0 204"), 0, 50, BLUE));
    EXPECT_EQ(builtGroups(), 0);
    EXPECT_TRUE(
        shows(edit("sky = Checker color1:(color 0 204 0) color2:(color 0 204 0); environmentMap = sky"), 0, 50, GREEN));
    EXPECT_TRUE(shows(edit("sky.color1 = color 204 0 0; sky.color2 = sky.color1"), 0, 50, RED));

    EXPECT_TRUE(shows(edit("r.bg_source = 1; r.bg_color = color 255 255 255"), 0, 50, SKY));
}

TEST_F(Interactive, FollowsTheOpenRenderSetupDialog) {
    ip->OpenRenderDialog();
    EXPECT_TRUE(shows(start("left.isHidden = true"), -50, 0, SKY));

    auto& dialogs = static_cast<ITabbedDialogManager&>(*GetCOREInterface(TAB_DIALOG_MANAGER_ID));
    ITabbedDialog* const dialog = dialogs.GetTabbedDialog(TAB_DIALOG_REND_ID);
    ASSERT_NE(dialog, nullptr);
    const HWND panel = dialog->GetPageRollup(0)->GetPanelDlg(0);
    EXPECT_TRUE(shows(edit([&] { CheckDlgButton(panel, IDC_RENDER_HIDDEN, BST_CHECKED); }), -50, 0, RED));
    EXPECT_TRUE(ip->GetRendHidden());
}

TEST_F(Interactive, OutlivesTheCameraThatItLooksThrough) {
    start();
    edit([&] {
        ip->DeleteNode(&node(u"cam"));
        EXPECT_TRUE(changes().fullReparse);
    });
    EXPECT_EQ(renderer().getRenderHandler()->getParams().cameraNode, nullptr);
    EXPECT_TRUE(shows(edit("viewport.setCamera (Freecamera fov:22.62 pos:[50,0,500])"), 0, 0, GREEN));
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Interactive, TheEngineHasLetGoOfANodeBeforeItIsFreed) {
    start();
    settings().set(Prop::INTERACTIVE_PASS_LIMIT, 0);
    ASSERT_TRUE(pumpUntil([&] { return frameCount() > 1 && renderer().getRenderHandler()->isPassRunning(); }));
    ip->DeleteNode(&node(u"left"));
    EXPECT_FALSE(renderer().getRenderHandler()->isPassRunning());
    EXPECT_TRUE(shows(edit([&] { settings().set(Prop::INTERACTIVE_PASS_LIMIT, 4); }), -50, 0, SKY));
}

TEST_F(Interactive, AChangeWaitsForTheLeastNumberOfPasses) {
    settings().set(Prop::INTERACTIVE_PASS_LIMIT, 0);
    settings().set(Prop::INTERACTIVE_MIN_RENDER_PASSES, 9999);
    core().getFrameBuffer().setSize(Pixel(256, 256));
    TamrixMax::restartInteractive(VfbType::WX);
    script("left.pos = [-50,50,0]");
    ASSERT_TRUE(pumpUntil([&] { return core().getStatistics().getCounter(StatCounter::PASSES) > 0; }));
    EXPECT_EQ(frameCount(), 1);
    EXPECT_FALSE(renderer().getInteractiveRender()->isRestartQueued());

    // A pass that has ended will never reach them.
    core().stop();
    EXPECT_TRUE(pumpUntil([&] { return frameCount() == 2; }));
}

TEST_F(Interactive, AChangeBeforeTheLeastRenderTimeRestartsOnceThatTimeIsUp) {
    constexpr int LEAST_MS = 1500;
    settings().set(Prop::INTERACTIVE_PASS_LIMIT, 0);
    settings().set(Prop::INTERACTIVE_MIN_RENDER_TIME, LEAST_MS);
    TamrixMax::restartInteractive(VfbType::WX);
    ASSERT_TRUE(pumpUntil([&] { return core().getStatistics().getCounter(StatCounter::PASSES) > 0; }));
    const bool isEarly = core().getStatistics().getPhaseTime(RenderPhase::RENDERING) < LEAST_MS;
    script("left.pos = [-50,50,0]");
    if (isEarly) {
        EXPECT_FALSE(renderer().getInteractiveRender()->isRestartQueued());
    }

    // Nothing further is said: the tracker looks again when the time has come.
    ASSERT_TRUE(pumpUntil([&] { return frameCount() == 2; }));
    EXPECT_THAT(changes().movedNodes, IsEmpty());
}

TEST_F(Interactive, StartsOverAtAnotherSize) {
    start();
    const Picture picture = edit([] { TamrixMax::refreshVfbInMainThread(Pixel(64, 16)); });
    EXPECT_EQ(core().getFrameBuffer().getSize(), Pixel(64, 16));
    EXPECT_TRUE(isNear(picture.at(16, 8), RED, 2 * NOISE));
    EXPECT_EQ(builtGroups(), 0);
    EXPECT_EQ(renderer().getInteractiveResolution(), Pixel(64, 16));
}

TEST_F(Interactive, TakesUpNewAndEditedRenderElements) {
    start();
    script("albedo = TShading_Albedo(); (maxOps.getCurRenderElementMgr()).addRenderElement albedo");
    restart();
    EXPECT_EQ(core().getFrameBuffer().getChannelCount(), 1);
    edit(R"(albedo.elementName = "Renamed")");
    EXPECT_EQ(core().getFrameBuffer().getChannelName(0), u"Renamed");
}

TEST_F(Interactive, ShowsInTheEngineWindowWhoseClosingEndsIt) {
    ip->SetRendShowVFB(TRUE);
    start();
    edit("left.pos = [-50,50,0]");
    const IWxVfb& vfb = core().getVfb();
    ASSERT_TRUE(vfb.isVisible());

    closeWindow(vfb.getWindow());
    EXPECT_TRUE(pumpUntil([&] { return !isRendering(); }));
    EXPECT_FALSE(vfb.isVisible());
}

TEST_F(Interactive, EndsForAFinalRenderAnotherRendererAndAnotherScene) {
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"stop", [&] { stop(); }},
        {"final render", [&] { EXPECT_TRUE(shows(render(), -50, 0, RED)); }},
        {"another renderer", [&] { script("r = undefined; renderers.current = TamrixRenderer()"); }},
        {"reset", [&] { ip->FileReset(); }},
    };
    for (const auto& [name, end] : endings) {
        settings().set(Prop::INTERACTIVE_PASS_LIMIT, 4);
        start();
        // The restart is left in the queue.
        script("left.pos = [-50,1,0]");
        end();
        EXPECT_TRUE(pumpUntil([] { return !MaxEnvironment::get().isRenderRunning(); })) << name;
        pumpPending();
        EXPECT_FALSE(TamrixMax::getActive() && settings().getBool(Prop::INTERACTIVE)) << name;
    }
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Interactive, AFailureEndsItWithAReportAndTheNextOneWorks) {
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"An image of this size", [] { TamrixMax::refreshVfbInMainThread(Pixel(-1, -1)); }},
        {"on a render thread",
         [&] {
             ColorOrMap sky;
             sky.map = functionMap([](auto&) -> Rgb { throw Exception(u"on a render thread"); });
             engineScene().setEnvironment(sky);
             TamrixMax::refreshVfbInMainThread();
         }},
    };
    for (const auto& [text, fail] : failures) {
        EXPECT_TRUE(shows(start(), -50, 0, RED));
        fail();
        ASSERT_TRUE(pumpUntil([&] { return !isRendering(); }));
        EXPECT_THAT(reports(), ElementsAre(isError(DriverCode::RENDER_FAILED, text)));
    }
}

} // namespace
} // namespace Testing
