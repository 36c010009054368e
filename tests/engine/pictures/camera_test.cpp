#include "tests/support/engine/enginetest.h"

using namespace Tamrix;

namespace Testing {
namespace {

using Camera = EngineTest;

TEST_F(Camera, KnownPointLandsOnTheExpectedPixel) {
    const struct {
        ProjectionType projection;
        Pos point;
        Vector2 pixel;
        Vector2 cropMin = Vector2::ZERO;
    } cases[] = {
        {ProjectionType::ORTHOGRAPHIC, {1.f, 0.5f, -3.f}, {36.f, 18.f}},
        {ProjectionType::PERSPECTIVE, {-2.f, 1.f, -4.f}, {12.f, 18.f}},
        {ProjectionType::PERSPECTIVE, {1.f, 0.5f, -4.f}, {12.f, 6.f}, Vector2(0.5f)},
        {ProjectionType::SPHERICAL, {3.f, 3.f, 0.f}, {36.f, 18.f}},
        {ProjectionType::CYLINDRICAL, {-4.f, -2.f, 0.f}, {12.f, 6.f}},
        {ProjectionType::CUBEMAP, {2.f, 2.f, -4.f}, {38.f, 18.f}},
        {ProjectionType::CUBEMAP, {-4.f, 0.f, 2.f}, {10.f, 12.f}},
        {ProjectionType::CUBEMAP, {0.f, 4.f, -2.f}, {20.f, 6.f}},
    };
    frameBuffer.setSize(Pixel(48, 24));
    camera.imageAspect = 2.f;
    camera.createPerspective(AffineTm(), PI / 2.f);
    for (const auto& [projection, point, pixel, cropMin] : cases) {
        SCOPED_TRACE(toStr(projection) << u": " << point);
        camera.projectionType = projection;
        camera.cropMin = cropMin;
        std::atomic<float> projectionError = -1.f;
        const auto probe = functionMap([&, point = point, pixel = pixel](IShadeContext& context) {
            projectionError = distance(context.projectToImage(point), pixel);
            return Rgb::WHITE;
        });
        scene.clear();
        addBall(lightMtl({0.f, probe}), placed(point, 0.25f));
        EXPECT_LT(distance(render().centroid(), pixel), 0.2f);
        EXPECT_NEAR(projectionError, 0.f, 0.01f);
    }
}

TEST_F(Camera, LensDistortionMovesPointsByTheCubicModelOrByItsImage) {
    // Seen from above across 4 units, 1.362 from the middle is 0.681 of the half width. With a barrel of 1 that is
    // where the point at 0.531 looks: 0.531 (1 + 0.531^2) = 0.681, which is x = 24.5 of 32 pixels, not 26.9.
    frameBuffer.setSize(Pixel(32, 32));
    const Pos point(1.3623f, 0.f, 0.f);
    for (const auto& [amount, column] : {std::pair{0.f, 26.9f}, {1.f, 24.5f}}) {
        camera.distortionKind = DistortionKind::AMOUNT;
        camera.distortionStrength = amount;
        std::atomic<float> projected = -1.f;
        const auto probe = functionMap([&](IShadeContext& context) {
            projected = context.projectToImage(point).x;
            return Rgb::WHITE;
        });
        scene.clear();
        addBall(lightMtl({0.f, probe}), placed(point, 0.05f));
        EXPECT_NEAR(render(64).centroid().x, column, 0.3f) << amount;
        EXPECT_NEAR(projected, column, 0.05f) << "projecting undoes it";
    }

    // An image that sends every point of the view to where x = -1 is seen.
    camera.distortionKind = DistortionKind::IMAGE;
    camera.distortionImage = BitmapImpl<Rgb, 0>(4, 4);
    camera.distortionImage.fill(Rgb(0.25f, 0.5f, 0.f));
    scene.clear();
    addSquare(lightMtl(1.f), placed(Pos(-1.f, 0.f, 0.f), 0.2f));
    const Picture everywhere = render(4);
    EXPECT_NEAR(everywhere.at(0, 0).g, 1.f, 1e-3f);
    EXPECT_NEAR(everywhere.at(31, 31).g, 1.f, 1e-3f);
}

TEST_F(Camera, BakeShowsTheSurfaceAtEachTextureCoordinate) {
    addSquare(lightMtl({0.f, functionMap([](IShadeContext& c) { return Rgb(c.getPosition() + Dir(1.f, 1.f, 0.f)); })}));
    camera.projectionType = ProjectionType::TEXTURE_BAKE;
    camera.bakeTriangles.push({Pos(-1.f, -1.f, 0.f),
                               {Dir(2.f, 0.f, 0.f), Dir(0.f, 2.f, 0.f)},
                               {Vector2(0.f, 0.f), Vector2(0.f, 0.5f), Vector2(0.5f, 0.f)},
                               {Dir::UNIT_Z, Dir::UNIT_Z, Dir::UNIT_Z}});
    const Picture picture = render();
    EXPECT_TRUE(isNear(picture.at(1, 4), Rgb(4.5f / 4.f, 1.5f / 4.f, 0.f), 0.02f));
    EXPECT_EQ(picture.at(5, 4).a, 0.f);

    camera.bakeDilations = 2;
    EXPECT_EQ(render().at(5, 4).a, 1.f);
}

TEST_F(Camera, SeesOnlyBetweenItsClippingPlanes) {
    addSquare(lightMtl(1.f), placed(Pos(0.f, 0.f, 5.f), 20.f));
    addSquare(lightMtl(2.f), placed(Pos::ZERO, 20.f));
    addSquare(lightMtl(3.f), placed(Pos(0.f, 0.f, 15.f), 20.f));
    camera.createPerspective(camera.transform, PI / 2.f);
    for (const auto& [near, far, expected] : {std::tuple(0.f, 5.1f, 1.f), {5.1f, 10.1f, 2.f}, {5.1f, 9.9f, 0.f}}) {
        camera.clipNear = near;
        camera.clipFar = far;
        EXPECT_NEAR(render(1).mean().g, expected, 1e-4f);
    }
    camera = CameraData();
    camera.createOrtho(lookAt(Pos(0.f, 0.f, 10.f), Pos::ZERO, Dir::UNIT_Y), 4.f);
    camera.parallelView = true;
    EXPECT_NEAR(render(1).mean().g, 3.f, 1e-4f);
}

TEST_F(Camera, DepthOfFieldBlursByTheThinLensFormula) {
    // An aperture of 2, focused at 5, spreads a point at 10 over 2 units there, where the view is 4 wide.
    frameBuffer.setSize(Pixel(32, 32));
    camera.createPerspective(camera.transform, 2.f * std::atan(0.2f));
    camera.dofEnabled = true;
    camera.filmWidth = 1.6f;
    camera.fNumber = 2.f;
    addSquare(lightMtl(1.f), placed(Pos::ZERO, 0.25f));

    camera.focusDistance = 10.f;
    EXPECT_EQ(render().countInRow(16, 0.01f), 4);
    camera.focusDistance = 5.f;
    EXPECT_NEAR(render(128).countInRow(16, 0.5f * sqr(0.5f) / PI), 16, 1);
}

TEST_F(Camera, MotionBlursByTheDistanceMoved) {
    // A square of 4 pixels moves by 8, so that it covers the middle 4 of its 12 for half the time.
    const auto expectStreak = [this](const char* what) {
        const Picture picture = render(64);
        EXPECT_EQ(picture.countInRow(8, 0.f), 12) << what;
        EXPECT_NEAR(picture.center().g, 0.5f, 0.02f) << what;
        scene.clear();
    };
    const auto slide = [](const AffineTm& middle) {
        AnimatedType<AffineTm> track;
        track.samples = {placed(Pos(-1.f, 0.f, 0.f)) * middle, middle, placed(Pos(1.f, 0.f, 0.f)) * middle};
        return track;
    };
    addSquare(lightMtl(1.f), slide(placed(Pos::ZERO, 0.5f)));
    expectStreak("instance");

    IGeometryGroup& group = scene.getGeometryGroup(0);
    Testing::addSquare(group);
    group.setSegmentCount(1);
    for (Pos& position : group.getPositions(0)) {
        group.getPositions(1).push(position + Dir(2.f, 0.f, 0.f));
        position.x -= 2.f;
    }
    addInstance(group, lightMtl(1.f), placed(Pos::ZERO, 0.5f));
    expectStreak("vertices");

    addSquare(lightMtl(1.f), placed(Pos::ZERO, 0.5f));
    camera.transform = slide(camera.transform.value);
    expectStreak("camera");
}

} // namespace
} // namespace Testing
