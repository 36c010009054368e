#include "tamrixmaxutils/vrwarp/rollout.h"
#include "tamrixmaxutils/vrwarp/vrwarp.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include "tamrixlib/common/exception.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/viewport.h>
#include <host/viewportdriver.h>
#include <windows/paths.h>

#include <cstdlib>

using namespace Tamrix;
using WindowsStandin::realPath;

namespace Testing {
namespace {

using Param = VrWarpParam;

/// The host's stereo rig: its three cameras render one VR picture.
class StereoRig final : public HelperObject {
public:
    Class_ID ClassID() override { return {0x00828908, 0}; }
};

class VrWarp : public RenderTest {
protected:
    VrWarp() {
        script(R"(r = renderers.current; r.bg_source = 1; r.bg_color = color 0 0 0
                  Sphere radius:30 material:(TamrixMtl colorDiffuse:(color 200 200 200)))");
        ip->CreateObjectNode(new StereoRig, u"Rig");
        script(R"(rig = getNodeByName "Rig"
                  Freecamera name:"Left" parent:rig pos:[-3,0,150]
                  Freecamera name:"Right" parent:rig pos:[3,0,150]
                  Freecamera name:"Centre" parent:rig pos:[0,0,150]
                  Freecamera name:"Other" pos:[0,0,200]
                  TVrWarp name:"Door" pos:[50,0,0] warpName:"Kitchen" warpSize:1.5)");
    }

    /// Where pictures go for looking at, when the environment names a folder.
    std::string pictureFolder() const {
        const char* const folder = std::getenv("TAMRIX_SCREENSHOTS");
        return folder ? folder : newScratchFolder();
    }

    IParamBlock2& block() const { return *node(u"Door").GetObjectRef()->GetParamBlock(0); }

    /// The VR-warp comment of a JPEG rendered from the camera.
    std::string warpsSeenFrom(const std::string& camera) {
        const MSTR file = scratchPath(u"panorama.tjpg");
        request.file = BitmapInfo(file);
        script("viewport.setCamera (getNodeByName \"" + camera + "\")");
        render();
        const CommandResult result = runCommand("exiftool -s -s -s -XPComment " + shellWord(realPath(file.data())));
        EXPECT_EQ(result.status, 0);
        return result.output;
    }
};

TEST_F(VrWarp, AWarpReachesTheJpegOfAVrRenderExceptFromItsTargetCamera) {
    const std::string seen = warpsSeenFrom("Centre");
    EXPECT_NE(seen.find("\"Name\": \"Kitchen\""), std::string::npos);
    // 150 units above the floor and looking down, the camera sees the door ahead of it and a little to its right.
    EXPECT_NE(seen.find("\"Latitude\": \"0\",\"Longitude\": \"18.4349\""), std::string::npos) << seen;

    // Picking the target camera names the panorama after it.
    block().SetValue(Param::PICK_CAMERA, 0, &node(u"Centre"));
    EXPECT_EQ(String(block().GetStr(Param::TARGET)), u"Centre");
    EXPECT_EQ(warpsSeenFrom("Centre").find("Kitchen"), std::string::npos);
}

TEST_F(VrWarp, OnlyVrRendersCarryWarps) {
    EXPECT_EQ(warpsSeenFrom("Other").find("Kitchen"), std::string::npos);
}

TEST_F(VrWarp, TheCameraListIncludesOrExcludes) {
    block().SetCount(Param::CAMERA_LIST, 1);
    block().SetValue(Param::CAMERA_LIST, 0, &node(u"Rig"), 0);
    // The rig is no camera.
    EXPECT_EQ(block().GetINode(Param::CAMERA_LIST, 0, 0), nullptr);
    block().SetValue(Param::CAMERA_LIST, 0, &node(u"Centre"), 0);
    ASSERT_EQ(block().GetINode(Param::CAMERA_LIST, 0, 0), &node(u"Centre"));
    EXPECT_EQ(warpsSeenFrom("Centre").find("Kitchen"), std::string::npos);
    block().SetValue(Param::INCLUDE_MOD, 0, TRUE);
    EXPECT_NE(warpsSeenFrom("Centre").find("Kitchen"), std::string::npos);

    // A listed camera cannot become the target camera.
    block().SetValue(Param::PICK_CAMERA, 0, &node(u"Centre"));
    EXPECT_EQ(block().GetINode(Param::PICK_CAMERA), nullptr);
}

TEST_F(VrWarp, SavingAndLoadingKeepTheWarp) {
    block().SetValue(Param::PICK_CAMERA, 0, &node(u"Other"));
    block().SetValue(Param::DEPTH_OVERRIDE, 0, TRUE);
    // The rig stands in for a class of the host that scene files do not know.
    script(R"(delete (getNodeByName "Rig"))");
    const MSTR file = scratchPath(u"warp.max");
    ASSERT_TRUE(ip->SaveToFile(file.data()));
    ASSERT_TRUE(ip->LoadFromFile(file.data()));
    EXPECT_EQ(String(block().GetStr(Param::NAME)), u"Kitchen");
    EXPECT_EQ(String(block().GetStr(Param::TARGET)), u"Other");
    EXPECT_EQ(block().GetINode(Param::PICK_CAMERA), &node(u"Other"));
    EXPECT_EQ(block().GetFloat(Param::SIZE), 1.5f);
    EXPECT_TRUE(block().GetInt(Param::DEPTH_OVERRIDE));
}

TEST_F(VrWarp, ASelectedWarpShowsALineToItsTargetCameraHoweverItIsTurned) {
    block().SetValue(Param::PICK_CAMERA, 0, &node(u"Other"));
    script(R"(d = getNodeByName "Door"; d.rotation = eulerAngles 30 45 0; d.scale = [2,2,2])");
    const auto endsAtCamera = [this] {
        const Point3 camera = node(u"Other").GetNodeTM(0).GetTrans();
        for (const HostStandin::DrawnShape& shape :
             HostStandin::drawViewport(ip->GetActiveViewExp()).of(&node(u"Door")).shapes) {
            for (const Point3& point : shape.points) {
                if (Length(point - camera) < 1e-3f) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(endsAtCamera());
    script(R"(select (getNodeByName "Door"))");
    EXPECT_TRUE(endsAtCamera());
}

TEST_F(VrWarp, ADragSetsTheSizeOfTheIcon) {
    ViewExp& view = ip->GetActiveViewExp();
    HostStandin::MouseCreation creation(view, HELPER_CLASS_ID, VR_WARP_CLASS_ID);
    creation.point(HostStandin::pixelOf(view, {0.f, 0.f, 0.f}));
    creation.move(HostStandin::pixelOf(view, {3.f, 0.f, 0.f}));
    creation.point(HostStandin::pixelOf(view, {3.f, 0.f, 0.f}));
    INode* const created = creation.node();
    ASSERT_NE(created, nullptr);
    const float size = created->GetObjectRef()->GetParamBlock(0)->GetFloat(Param::VIEWPORT_SIZE);
    EXPECT_NEAR(size, 3.f, 0.06f);
    Box3 box;
    created->GetObjectRef()->GetLocalBoundBox(0, created, &view, box);
    EXPECT_EQ(box.pmax, Point3(size, size, size));
    EXPECT_TRUE(created->GetNodeTM(0).GetRow(0) == Point3(1.f, 0.f, 0.f));
}

TEST_F(VrWarp, TheIconIsACubeOfTheTwoSizes) {
    block().SetValue(Param::SIZE, 0, 2.f);
    block().SetValue(Param::VIEWPORT_SIZE, 0, 0.5f);
    Box3 box;
    node(u"Door").GetObjectRef()->GetLocalBoundBox(0, &node(u"Door"), nullptr, box);
    EXPECT_EQ(box.pmin, Point3(-1.f, -1.f, -1.f));
    EXPECT_EQ(box.pmax, Point3(1.f, 1.f, 1.f));
    // A click on an edge of the cube hits it; one inside the square of its front face does not.
    ViewExp& view = ip->GetActiveViewExp();
    ::Object& warp = *node(u"Door").GetObjectRef();
    IPoint2 edge = HostStandin::pixelOf(view, {51.f, 1.f, 1.f});
    EXPECT_TRUE(warp.HitTest(0, &node(u"Door"), HITTYPE_POINT, 0, 0, &edge, &view));
    IPoint2 away = HostStandin::pixelOf(view, {80.f, 0.f, 0.f});
    EXPECT_FALSE(warp.HitTest(0, &node(u"Door"), HITTYPE_POINT, 0, 0, &away, &view));
    EXPECT_THROW(dynamic_cast<VrWarpObject&>(*node(u"Door").GetObjectRef()).ShallowCopy(nullptr, 0), Tamrix::Exception);
}

TEST_F(VrWarp, MapsFindCoordinatesInChannelOneOnly) {
    ::Object& warp = *node(u"Door").GetObjectRef();
    EXPECT_TRUE(warp.HasUVW());
    EXPECT_TRUE(warp.HasUVW(1));
    EXPECT_FALSE(warp.HasUVW(0));
    EXPECT_FALSE(warp.HasUVW(2));
}

TEST_F(VrWarp, TheRolloutFollowsTheBlockAndSelectsTheTargetCamera) {
    const Rollouts ui(node(u"Door"));
    EXPECT_EQ(ui.titles(), std::vector<MSTR>{u"Tamrix Warp"});
    EXPECT_FALSE(ui.param(Param::DEPTH).isEnabled());
    ui.param(Param::DEPTH_OVERRIDE).click();
    EXPECT_TRUE(ui.param(Param::DEPTH).isEnabled());
    EXPECT_EQ(ui.control(VrWarpControl::INCLUDE_EXCLUDE).text(), u"0 cameras excluded...");
    EXPECT_EQ(ui.control(VrWarpControl::SELECT_CAMERA).tooltip(), u"Select this camera in the viewport.");
    EXPECT_EQ(ui.param(Param::SIZE).tooltip(),
              u"Set the size of the warp icon when displayed in the VR app. Range is 0.5 to 2.");
    // Without a target camera the button does nothing.
    ui.control(VrWarpControl::SELECT_CAMERA).click();
    EXPECT_TRUE(node(u"Door").Selected());

    EXPECT_FALSE(ui.param(Param::PICK_CAMERA).pick(node(u"Rig")));
    EXPECT_TRUE(ui.param(Param::PICK_CAMERA).pick(node(u"Other")));
    EXPECT_EQ(String(block().GetStr(Param::TARGET)), u"Other");
    ui.screenshot(pictureFolder() + "/vrwarp.png");
    ui.control(VrWarpControl::SELECT_CAMERA).click();
    EXPECT_TRUE(node(u"Other").Selected());
    EXPECT_FALSE(node(u"Door").Selected());
}

} // namespace
} // namespace Testing
