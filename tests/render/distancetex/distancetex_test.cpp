#include "tamrixlib/math/vector.h"
#include "tests/support/render/rendertest.h"

#include <host/interface.h>
#include <host/shape.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// A ground of 400 by 400 seen from straight above, lit by nothing but the distance map in its self-illumination: red
/// up to 10 units from the listed nodes, blue from 70 on.
class DistanceRender : public RenderTest {
protected:
    DistanceRender() {
        request.width = request.height = 64;
        script(
            R"(distance = TamrixDistance colorNear:(color 255 0 0) colorFar:(color 0 0 255) distanceNear:10 distanceFar:70
            Plane length:400 width:400 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:distance)
            viewport.setCamera (Freecamera pos:[0,0,300] fov:60))");
    }

    /// For looking at, where the screenshots go.
    void keepPicture(const std::string& name) const {
        if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
            saveLastRender(folder + ("/" + name));
        }
    }

    /// The pixel above a point of the ground; 64 pixels span 2 x 300 x tan 30 degrees.
    static Rgb above(const Picture& picture, const float x, const float y) {
        const float unitsPerPixel = 2.f * 300.f * std::tan(PI / 6.f) / 64.f;
        return picture.at(int(32.f + x / unitsPerPixel), int(32.f + y / unitsPerPixel));
    }

    /// Red near the source, blue far from it, and both halfway between.
    static void expectGradient(const Picture& picture, const Pos& source, const float radius) {
        const Rgb near = above(picture, source.x + radius + 5.f, source.y);
        EXPECT_GT(near.r, 0.8f);
        EXPECT_LT(near.b, 0.2f);
        const Rgb halfway = above(picture, source.x, source.y - radius - 40.f);
        EXPECT_NEAR(halfway.r, halfway.b, 0.25f);
        EXPECT_GT(halfway.r, 0.25f);
        const Rgb far = above(picture, source.x - radius - 90.f, source.y);
        EXPECT_LT(far.r, 0.2f);
        EXPECT_GT(far.b, 0.8f);
    }
};

TEST_F(DistanceRender, AMeshShowsAGradientAroundItThatFollowsItsAnimation) {
    script(
        R"(ball = Sphere radius:20 segs:32 pos:[0,0,-10] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 255 0))
        animate on (at time 0 ball.pos = [0,0,-10]; at time 1 ball.pos = [60,0,-10])
        distance.nodes = #(ball))");
    const Picture first = render();
    keepPicture("distance-mesh.png");
    // Where the ball cuts the ground, a circle of radius about 17.
    expectGradient(first, Pos::ZERO, 17.f);

    request.time = 160;
    const Picture moved = render();
    expectGradient(moved, {60.f, 0.f, 0.f}, 17.f);
    EXPECT_GT(above(moved, -40.f, 0.f).b, above(first, -40.f, 0.f).b + 0.3f) << "the gradient moved along";
}

TEST_F(DistanceRender, ASplineShowsAGradientAroundItsCurve) {
    // Half a circle of radius 60 around the origin, open at the bottom.
    auto* const shape = new SplineShape;
    const float handle = 60.f * 0.5522848f;
    shape->splines.push_back({{{{60.f, 0.f, 0.f}, {}, {0.f, handle, 0.f}},
                               {{0.f, 60.f, 0.f}, {handle, 0.f, 0.f}, {-handle, 0.f, 0.f}},
                               {{-60.f, 0.f, 0.f}, {0.f, handle, 0.f}, {}}},
                              false});
    ip->CreateObjectNode(shape, u"Arc");
    const Picture picture = render(R"(distance.nodes = #(getNodeByName "Arc"))");
    keepPicture("distance-spline.png");
    const Rgb onCurve = above(picture, 0.f, 60.f);
    EXPECT_GT(onCurve.r, 0.8f);
    EXPECT_LT(onCurve.b, 0.2f);
    const Rgb centre = above(picture, 0.f, 0.f);
    EXPECT_NEAR(centre.b, 50.f / 60.f, 0.1f) << "60 units from every point of the curve";
    const Rgb belowTheOpening = above(picture, 0.f, -60.f);
    EXPECT_GT(belowTheOpening.b, 0.8f);
    const Rgb halfway = above(picture, 100.f, 0.f);
    EXPECT_NEAR(halfway.r, halfway.b, 0.25f);
}

} // namespace
} // namespace Testing
