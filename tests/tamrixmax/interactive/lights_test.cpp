#include "tests/support/interactive/interactivetest.h"

namespace Testing {
namespace {

using InteractiveLights = InteractiveTest;

/// A grey floor below the camera.
const std::string FLOOR = R"(
    Plane length:2000 width:2000 material:(TamrixMtl())
    viewport.setCamera (Freecamera pos:[0,0,5] fov:1)
)";

TEST_F(InteractiveLights, OurLightFollowsEditsMovesAndDeletion) {
    EXPECT_NEAR(start(FLOOR + "l = TamrixLight intensity:100 pos:[0,0,100]").mean().g, 0.5f, 0.02f);
    EXPECT_NEAR(edit("l.pos = [0,0,200]").mean().g, 0.125f, 0.01f);
    EXPECT_NEAR(edit("l.shape = 2; l.width = 20").mean().g, 0.48f, 0.02f);
    EXPECT_EQ(edit("l.on = false").mean().g, 0.f);
    EXPECT_NEAR(edit("l.on = true").mean().g, 0.48f, 0.02f);
    EXPECT_EQ(edit("delete l").mean().g, 0.f);
}

TEST_F(InteractiveLights, AnExcludeListFollowsWhatIsLinkedBelowItsNodes) {
    EXPECT_NEAR(start(R"(
        floor = Plane length:2000 width:2000 material:(TamrixMtl())
        listed = Box pos:[5000,0,-500]
        below = Box pos:[5000,0,-900] parent:listed
        TamrixLight intensity:100 pos:[0,0,100] excludeList:#(listed)
        viewport.setCamera (Freecamera pos:[0,0,5] fov:1))")
                    .mean()
                    .g,
                0.5f, 0.02f);
    EXPECT_NEAR(edit("floor.parent = below").mean().g, 0.f, 0.001f);
    EXPECT_NEAR(edit("floor.parent = undefined").mean().g, 0.5f, 0.02f);
}

TEST_F(InteractiveLights, AnOmniFollowsEditsAndItsForeignShadowsAreNotReported) {
    EXPECT_NEAR(start(FLOOR + "l = Omnilight pos:[0,0,100]").mean().g, 0.5f, 0.01f);
    EXPECT_NEAR(edit("l.pos = [0,80,60]").mean().g, 0.3f, 0.01f);
    EXPECT_EQ(edit("l.castShadows = true").mean().g, 0.f);
    EXPECT_NEAR(edit("l.shadowGenerator = TamrixShadows()").mean().g, 0.3f, 0.01f);
    EXPECT_EQ(edit("delete l").mean().g, 0.f);
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(InteractiveLights, AMappedLightMaterialLightsByItsMapAlsoAfterTheMapIsEdited) {
    const Picture orange = start(FLOOR + R"(
        glow = Checker color1:(color 255 127.5 0) color2:(color 255 127.5 0)
        lamp = TamrixLightMtl intensity:4 texmap:glow twosidedEmission:true visibleDirect:false
        Plane length:100 width:100 pos:[0,0,50] material:lamp)");
    EXPECT_GT(orange.mean().r, 0.2f);
    EXPECT_NEAR(orange.mean().g / orange.mean().r, 0.5f, 0.03f);
    const Picture blue = edit("glow.color1 = color 0 127.5 255; glow.color2 = color 0 127.5 255");
    EXPECT_NEAR(blue.mean().r / blue.mean().b, 0.f, 0.01f);
    EXPECT_NEAR(blue.mean().b, orange.mean().r, 0.05f * orange.mean().r);
}

/// Only the panel that glows above the floor lights it, and the camera does not see the panel.
TEST_F(InteractiveLights, AGlowingMeshLightsAsBeforeWhenAnotherNodeMovesAndFollowsItsOwnEdits) {
    const Picture first = start(R"(
        r.bg_source = 0
        backgroundColor = color 0 0 0
        Plane length:2000 width:2000 material:(TamrixMtl())
        lamp = TamrixLightMtl intensity:4 twosidedEmission:true visibleDirect:false
        panel = Plane length:100 width:100 pos:[0,0,50] material:lamp
        box = Box length:30 width:30 height:1 pos:[5000,0,0] material:(Standardmaterial diffuse:(color 204 0 0))
        viewport.setCamera (Freecamera pos:[0,0,500] fov:22.62))");
    const float lit = first.center().g;
    ASSERT_GT(lit, 0.05f);

    // The box now lies below the panel's edge, where the picture's columns 4 to 8 and rows 14 to 18 show it.
    const Picture moved = edit("box.pos = [-60,0,1]");
    const Tamrix::Rgb onBox = moved.at(6, 16);
    EXPECT_GT(onBox.r, 4.f * onBox.g) << "the box shows where it was moved";
    EXPECT_LT(first.at(6, 16).r, 2.f * first.at(6, 16).g) << "and not before";
    EXPECT_NEAR(moved.center().g, lit, 0.05f * lit) << "the panel lights the floor as it did";

    EXPECT_LT(edit("panel.pos = [0,0,150]").center().g, 0.6f * lit) << "the panel's light follows it";
    EXPECT_NEAR(edit("panel.pos = [0,0,50]").center().g, lit, 0.05f * lit);
    EXPECT_EQ(edit("panel.material = TamrixMtl()").center().g, 0.f) << "a panel that no longer glows";
    EXPECT_NEAR(edit("panel.material = lamp").center().g, lit, 0.05f * lit);
    EXPECT_EQ(edit("delete panel").center().g, 0.f);
    EXPECT_THAT(reports(), testing::IsEmpty());
}

} // namespace
} // namespace Testing
