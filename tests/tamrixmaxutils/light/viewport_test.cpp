#include "tests/support/host/scenetest.h"
#include "tests/support/host/viewportmodes.h"
#include "tests/support/render/iesfiles.h"
#include "tests/tamrixmaxutils/light/lighttest.h"

using namespace Tamrix;
using namespace HostStandin;

namespace Testing {
namespace {

using enum DrawnShape::Kind;

/// Runs with render items and without, looking down from 500 units up.
class LightViewport : public BothViewportModes<LightTest> {
protected:
    LightViewport() { script("viewport.setCamera (Freecamera pos:[0,0,500])"); }

    std::size_t countLines() const { return draw().of(LINES).primitiveCount(); }
    Point3 surfaceColor() const { return Color(draw().of(TRIANGLES).shapes.at(0).color); }
    bool isHitAt(const Point3& point) const { return ip->PickNode(&view(), pixelOf(view(), point)) == &lamp(); }
};

INSTANTIATE_TEST_SUITE_P(Retained, LightViewport, testing::Bool());

TEST_P(LightViewport, EachShapeHasItsRaysWhichGrowWithThePowerUpToALimit) {
    const std::pair<const char*, std::size_t> cases[] = {{"l.shape = 0", 50}, {"l.shape = 3", 45},
                                                         {"l.shape = 2", 27}, {"l.twosidedEmission = true", 54},
                                                         {"l.shape = 1", 50}, {"l.twosidedEmission = false", 25}};
    for (const auto& [change, rays] : cases) {
        script(change);
        EXPECT_EQ(countLines(), rays) << change;
    }
    script("l.intensity = 10000; l.directionality = 1");
    EXPECT_THAT(draw().bounds(), isNear(Box3({-5, -5, -30}, {5, 5, 0})));
    script("l.intensity = 999999; l.gizmoDisplaySize = 2");
    EXPECT_NEAR(draw().bounds().pmin.z, -500.f, 0.01f);

    Box3 box;
    light().GetWorldBoundBox(0, &lamp(), &view(), box);
    EXPECT_THAT(box, isNear(draw().bounds()));
    script("l.targetDistance = 800; l.targeted = true");
    light().GetWorldBoundBox(0, &lamp(), &view(), box);
    EXPECT_NEAR(box.pmin.z, -800.f, 0.01f);
    EXPECT_NEAR(draw().bounds().pmin.z, -800.f, 0.01f);
}

TEST_P(LightViewport, TheSurfaceShowsTheStateOfLightAndNode) {
    script("l.color = color 255 51 0; select l");
    EXPECT_THAT(surfaceColor(), isNear(Point3(1.f, std::pow(0.2f, 1.f / 2.2f), 0.f)));
    EXPECT_THAT(Point3(Color(draw().of(LINES).shapes.at(0).color)), isNear(GetSelColor(), 0.01f));
    ip->ClearNodeSelection();
    script("l.on = false");
    EXPECT_THAT(surfaceColor(), isNear(Point3()));
    lamp().Freeze(TRUE);
    EXPECT_THAT(surfaceColor(), isNear(GetFreezeColor()));
}

TEST_P(LightViewport, AWireframeLightIsHitOnItsLinesOnlyAndACollapsedOneIsGone) {
    script("l.shape = 1; l.width = 200; l.height = 200; l.gizmoDisplaySize = 0");
    const Point3 betweenRays(20.f, 20.f, 0.f);
    EXPECT_TRUE(isHitAt(betweenRays));
    EXPECT_FALSE(isHitAt({130.f, 0.f, 0.f}));

    script("l.viewportWireframe = true");
    EXPECT_EQ(draw().primitiveCount(), 4u + 25u);
    EXPECT_FALSE(isHitAt(betweenRays));
    EXPECT_TRUE(isHitAt({100.f, 20.f, 0.f}));

    script("l.viewportWireframe = false");
    draw();
    script("l.height = 0");
    EXPECT_EQ(draw().primitiveCount(), 0u);
    EXPECT_FALSE(isHitAt({}));
}

TEST_P(LightViewport, AHitOnTheTargetLineMarksThePairAndRestoresTheWindow) {
    script("l.rotation = eulerAngles 90 0 0; l.targeted = true");
    IPoint2 onLine = pixelOf(view(), {0.f, 60.f, 0.f});
    const DWORD limits = view().getGW()->getRndLimits();
    EXPECT_TRUE(light().HitTest(0, &lamp(), HITTYPE_POINT, TRUE, 0, &onLine, &view()));
    EXPECT_TRUE(lamp().GetTargetNodePair());
    EXPECT_EQ(view().getGW()->getRndLimits(), limits);
}

TEST_P(LightViewport, AProfileWithLightInItDrawsItsWeb) {
    setIesFile(writeIesFile(SPOT_IES));
    EXPECT_EQ(countLines(), 12u * 4u + 5u * 12u);
    EXPECT_NEAR(draw().bounds().pmin.z, -5.f * 10.f * std::sqrt(3.f), 0.01f);

    setIesFile(writeIesFile(iesText(std::vector(73, 1))));
    EXPECT_EQ(countLines(), 12u * 72u + 73u * 12u) << "long meridians have no gaps";

    script("l.iesOn = false");
    EXPECT_EQ(countLines(), 50u);
    script("l.iesOn = true");
    setIesFile(writeIesFile(iesText({0, 0, 0})));
    EXPECT_EQ(countLines(), 50u);
}

class LightCreationTest : public LightTest {
protected:
    LightCreationTest() { script("viewport.setCamera (Freecamera pos:[0,-300,300] rotation:(eulerAngles 45 0 0))"); }

    /// Answers what the last click did.
    int clickOut(const int shape, const std::vector<Point3>& points) {
        block().SetValue(LightParam::SHAPE, 0, shape);
        CreateMouseCallBack& callback = *light().GetCreateMouseCallBack();
        int answer = CREATE_CONTINUE;
        for (int i = 0; const Point3& point : points) {
            EXPECT_EQ(answer, CREATE_CONTINUE);
            EXPECT_EQ(callback.proc(&view(), MOUSE_MOVE, i, 0, pixelOf(view(), point), placement), CREATE_CONTINUE);
            answer = callback.proc(&view(), MOUSE_POINT, i++, 0, pixelOf(view(), point), placement);
        }
        return answer;
    }

    Point3 size() const { return {block().GetFloat(LightParam::WIDTH), block().GetFloat(LightParam::HEIGHT), 0.f}; }

    Matrix3 placement;
};

TEST_F(LightCreationTest, ClicksSizeEachShape) {
    constexpr float PIXEL = 2.f;
    for (const int shape : {LightShape::SPHERE, LightShape::DISK, LightShape::RECTANGLE}) {
        EXPECT_EQ(clickOut(shape, {{}, {}}), CREATE_ABORT);
        EXPECT_EQ(clickOut(shape, {{}, {60.f, -80.f, 0.f}}), CREATE_STOP);
        const bool round = shape != LightShape::RECTANGLE;
        EXPECT_THAT(size(), isNear(round ? Point3(100.f, 100.f, 0.f) : Point3(60.f, 80.f, 0.f), PIXEL));
        EXPECT_THAT(placement.GetTrans(), isNear(round ? Point3() : Point3(30.f, -40.f, 0.f), PIXEL));
    }
    EXPECT_EQ(clickOut(LightShape::CYLINDER, {{}, {20.f, 0.f, 0.f}, {20.f, 0.f, 70.f}}), CREATE_STOP);
    EXPECT_THAT(size(), isNear(Point3(20.f, 70.f, 0.f), PIXEL));
}

TEST_F(LightCreationTest, TheNewNodeIsNamedAfterTheClass) {
    MouseCreation creation(view(), LIGHT_CLASS_ID, TAMRIX_LIGHT_CLASS_ID);
    creation.point(pixelOf(view(), {}));
    creation.point(pixelOf(view(), {30.f, 0.f, 0.f}));
    ASSERT_TRUE(creation.isFinished());
    EXPECT_THAT(MSTR(creation.node()->GetName()).ToUTF8(), testing::MatchesRegex("TamrixLight[0-9]{3}"));
}

} // namespace
} // namespace Testing
