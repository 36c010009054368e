#include "tests/support/render/rendertest.h"

#include <host/node.h>

using testing::IsEmpty;

namespace Testing {
namespace {

/// A ball on a floor under a lamp, seen from between the two: the ball fills the middle of the picture, and its shadow
/// lies beneath it.
class RenderSelected : public RenderTest {
protected:
    RenderSelected() {
        request.width = request.height = 16;
        script(R"(
            r.main_passLimit = 64
            ground = Plane name:"Ground" length:400 width:400 material:(TamrixMtl())
            ball = Sphere name:"Ball" radius:30 pos:[0,0,30] material:(TamrixMtl())
            lamp = TamrixLight shape:1 width:20 height:20 intensity:50 pos:[0,0,400]
            viewport.setCamera (Freecamera pos:[0,0,300] fov:30))");
    }

    /// The middle of the picture, and a corner of it, which only the floor fills.
    struct Look {
        Tamrix::Rgb middle;
        Tamrix::Rgb corner;
        float middleAlpha = 0.f;
        float cornerAlpha = 0.f;
    };

    Look look(const std::string& change) {
        const Picture picture = render(change);
        const Tamrix::Rgb corner = picture.at(1, 1);
        return {picture.center(), corner, picture.center().a, corner.a};
    }
};

TEST_F(RenderSelected, TheCameraSeesOnlyWhatEachModeNames) {
    const Look whole = look("r.renderSelected_mode = 0");
    EXPECT_GT(whole.middle.g, 0.f);
    EXPECT_GT(whole.corner.g, 0.f);

    // The ball alone: the floor around it is empty, and the ball looks as it did, the floor still lighting it.
    const Look ball = look("r.renderSelected_mode = 1; select ball");
    EXPECT_TRUE(isNear(ball.middle, whole.middle, 0.05f * whole.middle.g));
    EXPECT_TRUE(isNear(ball.corner, Tamrix::Rgb::BLACK, 1e-6f));
    EXPECT_EQ(ball.cornerAlpha, 0.f);
    EXPECT_EQ(ball.middleAlpha, 1.f);

    // The floor alone: where the ball was, its shadow shows.
    const Look ground = look("select ground");
    EXPECT_LT(ground.middle.g, 0.2f * ground.corner.g) << "the hidden ball still casts its shadow";
    EXPECT_TRUE(isNear(ground.corner, whole.corner, 0.05f * whole.corner.g));
    EXPECT_EQ(ground.middleAlpha, 1.f);

    // By object id: only the ball has 7.
    node(u"Ball").SetGBufID(7);
    const Look byId = look("r.renderSelected_mode = 2; r.renderSelected_objectId = 7");
    EXPECT_TRUE(isNear(byId.middle, ball.middle, 0.05f * ball.middle.g));
    EXPECT_EQ(byId.cornerAlpha, 0.f);
    const Look byOtherId = look("r.renderSelected_objectId = 0");
    EXPECT_TRUE(isNear(byOtherId.middle, ground.middle, 0.05f * ground.corner.g));
    EXPECT_EQ(byOtherId.cornerAlpha, 1.f);

    // By the list, which includes or excludes.
    const Look included = look("r.renderSelected_mode = 3; r.renderSelected_list = #(ball)");
    EXPECT_TRUE(isNear(included.middle, ball.middle, 0.05f * ball.middle.g));
    EXPECT_EQ(included.cornerAlpha, 0.f);
    const Look excluded = look("r.renderSelected_includeMode = false");
    EXPECT_TRUE(isNear(excluded.middle, ground.middle, 0.05f * ground.corner.g));
    EXPECT_EQ(excluded.cornerAlpha, 1.f);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(RenderSelected, HiddenThingsStillShowInReflections) {
    // A mirror for a floor: seen from above, it shows the ball's underside only while the ball is there to reflect.
    script("ground.material = TamrixMtl colorDiffuse:(color 0 0 0) levelReflect:1 fresnelIor:999");
    script("delete lamp; ball.pos = [0,0,100]; ball.radius = 20");
    script("ball.material = TamrixMtl levelSelfIllum:1 levelDiffuse:0");
    const Picture whole = render("r.renderSelected_mode = 3; r.renderSelected_list = #(ground)");
    EXPECT_GT(whole.center().g, 0.5f) << "the mirror shows the glowing ball";
    EXPECT_EQ(whole.center().a, 1.f);
    const Picture without = render("delete ball");
    EXPECT_LT(without.center().g, 0.05f);
}

} // namespace
} // namespace Testing
