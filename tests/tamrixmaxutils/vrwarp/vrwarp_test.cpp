#include "tamrixmaxutils/vrwarp/vrwarp.h"
#include "tests/support/common/shell.h"
#include "tests/support/render/rendertest.h"

#include "tamrixlib/common/exception.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/viewport.h>
#include <windows/paths.h>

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

    IParamBlock2& block() const { return *node(u"Door").GetObjectRef()->GetParamBlock(0); }

    /// The VR-warp comment of a JPEG rendered from the camera.
    std::string warpsSeenFrom(const std::string& camera) {
        const MSTR file = scratchPath(u"panorama.tjpg");
        request.file = BitmapInfo(file);
        script("viewport.setCamera (getNodeByName \"" + camera + "\")");
        render();
        const CommandResult result =
            runCommand("exiftool -s -s -s -XPComment " + shellWord(realPath(file.data())));
        EXPECT_EQ(result.status, 0);
        return result.output;
    }
};

TEST_F(VrWarp, AWarpReachesTheJpegOfAVrRenderExceptFromItsTargetCamera) {
    EXPECT_NE(warpsSeenFrom("Centre").find("\"Name\": \"Kitchen\""), std::string::npos);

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

TEST_F(VrWarp, TheIconIsACubeOfTheTwoSizes) {
    block().SetValue(Param::SIZE, 0, 2.f);
    block().SetValue(Param::VIEWPORT_SIZE, 0, 0.5f);
    Box3 box;
    node(u"Door").GetObjectRef()->GetLocalBoundBox(0, &node(u"Door"), nullptr, box);
    EXPECT_EQ(box.pmin, Point3(-1.f, -1.f, -1.f));
    EXPECT_EQ(box.pmax, Point3(1.f, 1.f, 1.f));
    EXPECT_THROW(dynamic_cast<VrWarpObject&>(*node(u"Door").GetObjectRef()).ShallowCopy(nullptr, 0),
                 Tamrix::Exception);
}

} // namespace
} // namespace Testing
