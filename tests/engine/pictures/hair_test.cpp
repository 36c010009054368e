#include "tests/support/engine/enginetest.h"

#include <engine/hair.h>
#include <engine/hairmtl.h>
#include <engine/propertyids.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Hair = EngineTest;

/// Along Y through the whole picture, from its root at y = -2 to its tip at y = 2, with the mapping (0, 0, w) that
/// runs from 0 to 1 on the way.
HairData addStrand(IGeometryGroup& group, const float width, const bool planar, const std::int64_t id = 0,
                   const float x = 0.f) {
    group.setMapChannelCount(1);
    HairData strand;
    strand.strandId = id;
    strand.renderAsPlanes = planar;
    Stack<HairData::GuidePoint> points;
    for (const float y : {-2.f, 0.f, 2.f}) {
        points.push({{}, Pos(x, y, 0.f), width});
        strand.pointMapIndexBases.push(group.getMapIndices().size());
        group.getMapIndices().push(group.getMapCoords().size());
        group.getMapCoords().push({0.f, 0.f, (y + 2.f) / 4.f});
    }
    strand.setFromGuidePoints(points, group);
    group.addPrimitive(strand);
    return strand;
}

TEST_F(Hair, GuidePointsBecomeBezierSegmentsThroughThemWithHalfTheirWidthsAsRadii) {
    IGeometryGroup& group = scene.getGeometryGroup(0);
    group.getPositions(0).push(Pos(5.f, 5.f, 5.f));
    HairData strand;
    const HairData::GuidePoint points[] = {
        {{}, Pos(0.f, 0.f, 0.f), 0.4f}, {{}, Pos(1.f, 0.f, 0.f), 0.2f}, {{}, Pos(1.f, 1.f, 0.f), -1.f}};
    strand.setFromGuidePoints(points, group);
    EXPECT_EQ(strand.firstControlPoint, 1);
    EXPECT_EQ(strand.segmentCount, 2);
    const Stack<Pos>& controlPoints = group.getPositions(0);
    ASSERT_EQ(controlPoints.size(), 1 + 7);
    for (const auto& [index, point, radius] :
         {std::tuple(1, points[0].position, 0.2f), std::tuple(4, points[1].position, 0.1f),
          std::tuple(7, points[2].position, 0.f)}) {
        EXPECT_EQ(Dir(controlPoints[index] - point).x, 0.f);
        EXPECT_EQ(controlPoints[index].y, point.y);
        EXPECT_FLOAT_EQ(controlPoints[index].w, radius);
    }
    // The inner points leave along the chord of the neighbours, a sixth of it away.
    EXPECT_FLOAT_EQ(controlPoints[5].x, 1.f + 1.f / 6.f);
    EXPECT_FLOAT_EQ(controlPoints[5].y, 1.f / 6.f);
    EXPECT_NEAR(controlPoints[2].w, 0.2f - 0.1f / 3.f, 1e-6f);

    HairData single;
    single.setFromGuidePoints(ArrayView<const HairData::GuidePoint>(points, 1), group);
    EXPECT_EQ(single.segmentCount, 0);
    EXPECT_EQ(controlPoints.size(), 8);
}

TEST_F(Hair, StrandsShowAsRoundFibresAndFlatStripsOfTheirWidth) {
    for (const bool planar : {false, true}) {
        scene.clear();
        IGeometryGroup& group = scene.getGeometryGroup(0);
        addStrand(group, 0.5f, planar);
        addInstance(group, lightMtl(1.f));
        const Picture picture = render();
        EXPECT_EQ(picture.countInRow(8, 0.5f), 2) << planar;
        EXPECT_TRUE(isNear(picture.at(7, 8), Rgb::WHITE, 0.01f)) << planar;
        EXPECT_EQ(picture.at(7, 8).a, 1.f) << planar;
        EXPECT_EQ(picture.at(3, 8).a, 0.f) << planar;
    }
}

TEST_F(Hair, FlatStrandsFollowTheirCurveByAsManyPiecesAsTheSubdivisionsSay) {
    // A bow through (0, -2), (1.5, 0) and (0, 2). Halfway along its first segment it lies at (0.844, -1.125), where its
    // chord from (0, -2) to (1.5, 0) lies at x = 0.656.
    IGeometryGroup& group = scene.getGeometryGroup(0);
    HairData strand;
    strand.renderAsPlanes = true;
    const HairData::GuidePoint points[] = {
        {{}, Pos(0.f, -2.f, 0.f), 0.05f}, {{}, Pos(1.5f, 0.f, 0.f), 0.05f}, {{}, Pos(0.f, 2.f, 0.f), 0.05f}};
    strand.setFromGuidePoints(points, group);
    group.addPrimitive(strand);
    addInstance(group, lightMtl(1.f));
    frameBuffer.setSize(Pixel(128, 128));
    constexpr int ROW = int((-1.125f + 2.f) / 4.f * 128.f);
    for (const auto& [subdivisions, x] : {std::pair{1, 0.656f}, {32, 0.844f}}) {
        settings->set(Prop::HAIR_SUBDIVISIONS, subdivisions);
        const Picture picture = render(4);
        int brightest = 0;
        for (int column = 0; column < 128; ++column) {
            if (picture.at(column, ROW).r > picture.at(brightest, ROW).r) {
                brightest = column;
            }
        }
        EXPECT_NEAR((float(brightest) + 0.5f) / 128.f * 4.f - 2.f, x, 0.05f) << subdivisions;
    }
}

TEST_F(Hair, StrandsCarryTheirMappingFromRootToTipAndTheirStrandIndexAsFace) {
    IGeometryGroup& group = scene.getGeometryGroup(0);
    addStrand(group, 1.f, false, (std::int64_t(3) << 32) | 7);
    const auto mapping = [](IShadeContext& context) {
        return Rgb(context.getUvw(0).z, context.getFaceIndex() == 7 ? 1.f : 0.f, 0.f);
    };
    addInstance(group, lightMtl({0.f, functionMap(mapping)}));
    const Picture picture = render();
    EXPECT_TRUE(isNear(picture.at(8, 0), Rgb(1.f / 32.f, 1.f, 0.f), 0.02f));
    EXPECT_TRUE(isNear(picture.at(8, 8), Rgb(17.f / 32.f, 1.f, 0.f), 0.02f));
    EXPECT_TRUE(isNear(picture.at(8, 15), Rgb(31.f / 32.f, 1.f, 0.f), 0.02f));
}

TEST_F(Hair, StrandsOfBothKindsAmongManyKeepTheirOwnSegments) {
    // Enough strands of both kinds for their segments to be gathered in several runs. The two in sight lie in
    // different runs: a round one on the left and a flat one on the right.
    IGeometryGroup& group = scene.getGeometryGroup(0);
    constexpr int ROUND = 4100;
    constexpr int FLAT = 9001;
    for (int i = 0; i < 10000; ++i) {
        const float x = i == ROUND ? -1.f : i == FLAT ? 1.f : 100.f + float(i);
        addStrand(group, 1.f, i % 2 == 1, i, x);
    }
    const auto mapping = [](IShadeContext& context) {
        return Rgb(context.getUvw(0).z, context.getFaceIndex() == ROUND ? 1.f : 0.f,
                   context.getFaceIndex() == FLAT ? 1.f : 0.f);
    };
    addInstance(group, lightMtl({0.f, functionMap(mapping)}));
    const Picture picture = render();
    EXPECT_TRUE(isNear(picture.at(4, 8), Rgb(17.f / 32.f, 1.f, 0.f), 0.02f));
    EXPECT_TRUE(isNear(picture.at(12, 8), Rgb(17.f / 32.f, 0.f, 1.f), 0.02f));
    EXPECT_TRUE(isNear(picture.at(12, 15), Rgb(31.f / 32.f, 0.f, 1.f), 0.02f));
}

TEST_F(Hair, HairMaterialShadesStrandsThroughTheirTint) {
    scene.setEnvironment(1.f);
    const auto renderTinted = [this](const Rgb& tint) {
        scene.clear();
        scene.setEnvironment(1.f);
        IGeometryGroup& group = scene.getGeometryGroup(0);
        addStrand(group, 1.f, false);
        HairMtlData hair;
        hair.melanin = 0.f;
        hair.tint = tint;
        addInstance(group, hair);
        return render(64);
    };
    const Picture white = renderTinted(Rgb::WHITE);
    const Picture red = renderTinted(Rgb(1.f, 0.1f, 0.1f));
    EXPECT_EQ(white.at(8, 8).a, 1.f);
    EXPECT_GT(white.at(8, 8).g, 0.2f);
    EXPECT_NEAR(white.at(8, 8).r, white.at(8, 8).g, 0.1f);
    EXPECT_GT(red.at(8, 8).r, 2.f * red.at(8, 8).g);
    EXPECT_TRUE(isNear(white.at(0, 8), Rgb::WHITE, 0.001f));
}

TEST_F(Hair, StrandsBlurAlongTheirMotion) {
    // A strand of 2 pixels moves by 8, so that it covers each of the middle pixels for a quarter of the time.
    const auto expectStreak = [this](const char* what) {
        const Picture picture = render(64);
        EXPECT_EQ(picture.countInRow(8, 0.01f), 10) << what;
        EXPECT_NEAR(picture.at(8, 8).g, 0.25f, 0.05f) << what;
        scene.clear();
    };
    IGeometryGroup& moved = scene.getGeometryGroup(0);
    addStrand(moved, 0.5f, false);
    AnimatedType<AffineTm> track;
    track.samples = {placed(Pos(-1.f, 0.f, 0.f)), AffineTm(), placed(Pos(1.f, 0.f, 0.f))};
    addInstance(moved, lightMtl(1.f), track);
    expectStreak("instance");

    IGeometryGroup& deformed = scene.getGeometryGroup(0);
    addStrand(deformed, 0.5f, true, 0, -1.f);
    deformed.setSegmentCount(1);
    for (const Pos& point : deformed.getPositions(0)) {
        deformed.getPositions(1).push(point + Dir(2.f, 0.f, 0.f));
    }
    addInstance(deformed, lightMtl(1.f));
    expectStreak("control points");
}

} // namespace
} // namespace Testing
