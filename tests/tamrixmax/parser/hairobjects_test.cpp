#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/hair.h>
#include <vendors/hairobjects.h>

using namespace Tamrix;

namespace Testing {
namespace {

class HairObjects : public ParserTest {
protected:
    HairObjects() { Vendors::HairObjects::install(); }

    /// The radius of each control point of the group's strands.
    Stack<float> radii() const {
        Stack<float> found;
        for (const Pos& point : onlyGroup().getPositions(0)) {
            found.push(point.w);
        }
        return found;
    }

    /// At the start of each segment end of a strand: the third mapping component of a channel.
    Stack<float> alongOf(const HairData& strand, const int channel = 0) const {
        const IGeometryGroup& group = onlyGroup();
        Stack<float> found;
        for (const int base : strand.pointMapIndexBases) {
            found.push(group.getMapCoords()[group.getMapIndices()[base + channel]].w);
        }
        return found;
    }
};

TEST_F(HairObjects, StrandObjectGivesAStrandOfBezierSegmentsThroughItsPoints) {
    parse("StrandHair name:\"H\" strands_per_side:2 points:3 width:0.5 tip_scale:0.2 map_channels:2 length:20");
    const IGeometryGroup& group = onlyGroup();
    ASSERT_EQ(group.getStrands().size(), 4);
    EXPECT_EQ(group.getMapChannelCount(), 2);
    EXPECT_EQ(group.getPositions(0).size(), 4 * 7);
    const HairData& last = group.getStrands()[3];
    EXPECT_EQ(last.strandId, 3);
    EXPECT_EQ(last.faceIndex, 3);
    EXPECT_EQ(last.segmentCount, 2);
    EXPECT_EQ(last.firstControlPoint, 21);
    EXPECT_EQ(group.getPositions(0)[21 + 6].z, 20.f);
    EXPECT_EQ(alongOf(last), Stack<float>({0.f, 0.5f, 1.f}));
    // The width curve narrows the strand to a fifth at the tip.
    EXPECT_FLOAT_EQ(radii()[21], 0.25f);
    EXPECT_FLOAT_EQ(radii()[21 + 6], 0.05f);
    // The second channel's coordinate lies one further in U, the same along the strand.
    const MapCoord& second = group.getMapCoords()[group.getMapIndices()[last.pointMapIndexBases[1] + 1]];
    EXPECT_FLOAT_EQ(second.u, 1.75f);
    EXPECT_FLOAT_EQ(second.w, 0.5f);
}

TEST_F(HairObjects, StrandsOfAGroupWithoutSettingsOrWhoseSettingsDoNotApplyAreOfWidthOne) {
    parse("StrandHair name:\"H\" strands_per_side:2 points:2 width:0.5 tip_scale:3 grouped:true");
    // Strands 1 and 3 are of group 1, which has no settings.
    const float third = 0.5f / 3.f;
    EXPECT_THAT(radii(),
                testing::Pointwise(testing::FloatNear(1e-6f),
                                   {0.25f, 0.25f + third, 0.25f + 2.f * third, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f,
                                    0.25f + third, 0.25f + 2.f * third, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f}));
    parse("delete (getNodeByName \"H\"); StrandHair name:\"H\" strands_per_side:1 points:2 width:0.5 tip_scale:3 "
          "widths_apply:false");
    EXPECT_EQ(radii(), Stack<float>({0.5f, 0.5f, 0.5f, 0.5f}));
    parse("delete (getNodeByName \"H\"); StrandHair name:\"H\" strands_per_side:1 points:2 width:-1");
    EXPECT_EQ(radii(), Stack<float>({0.f, 0.f, 0.f, 0.f}));
}

TEST_F(HairObjects, WidthMapScalesTheWidthAtEachPoint) {
    parse("StrandHair name:\"H\" strands_per_side:1 points:2 width:1 width_map:(Checker color1:(color 255 255 255) "
          "color2:(color 255 255 255))");
    EXPECT_EQ(radii(), Stack<float>({0.5f, 0.5f, 0.5f, 0.5f}));
    parse("delete (getNodeByName \"H\"); StrandHair name:\"H\" strands_per_side:1 points:2 width:1 width_map:(Checker "
          "color1:(color 0 0 0) color2:(color 0 0 0))");
    EXPECT_EQ(radii(), Stack<float>({0.f, 0.f, 0.f, 0.f}));
}

TEST_F(HairObjects, ManyStrandsKeepTheirOrderTheirPointsAndTheirMapping) {
    // Enough strands to be made in several pieces, of two groups: every second one has a width map, the others none.
    constexpr int SIDE = 100;
    parse("StrandHair name:\"H\" strands_per_side:100 points:3 spacing:1 map_channels:2 width:0.5 grouped:true "
          "width_map:(Checker color1:(color 128 128 128) color2:(color 128 128 128))");
    const IGeometryGroup& group = onlyGroup();
    ASSERT_EQ(group.getStrands().size(), SIDE * SIDE);
    ASSERT_EQ(group.getPositions(0).size(), SIDE * SIDE * 7);
    const auto mapCoord = [&](const int base, const int channel) {
        return group.getMapCoords()[group.getMapIndices()[base + channel]];
    };
    int wrong = -1;
    for (int i = 0; i < SIDE * SIDE && wrong < 0; ++i) {
        const HairData& strand = group.getStrands()[i];
        const Pos& root = group.getPositions(0)[7 * i];
        const Pos& tip = group.getPositions(0)[7 * i + 6];
        const float rootRadius = i % 2 == 0 ? 0.25f * 128.f / 255.f : 0.5f;
        const bool right = strand.strandId == i && strand.firstControlPoint == 7 * i && strand.segmentCount == 2 &&
                           root.x == float(i % SIDE) - 49.5f && root.y == float(i / SIDE) - 49.5f && tip.z == 20.f &&
                           std::abs(root.w - rootRadius) < 1e-3f &&
                           strand.pointMapIndexBases == Stack<int>({6 * i, 6 * i + 2, 6 * i + 4}) &&
                           mapCoord(6 * i + 2, 1).u == (float(i % SIDE) + 0.5f) / SIDE + 1.f &&
                           mapCoord(6 * i + 2, 1).w == 0.5f && mapCoord(6 * i + 4, 0).w == 1.f;
        if (!right) {
            wrong = i;
        }
    }
    EXPECT_EQ(wrong, -1) << "the first strand that is not as made in turn";
}

TEST_F(HairObjects, ChangedParametersShowAtTheNextParse) {
    script("h = StrandHair name:\"H\" strands_per_side:1 points:2 width:0.5");
    parse();
    EXPECT_EQ(radii(), Stack<float>({0.25f, 0.25f, 0.25f, 0.25f}));
    script("h.width = 2; h.strands_per_side = 2");
    parse();
    EXPECT_EQ(onlyGroup().getStrands().size(), 4);
    EXPECT_EQ(radii(), Stack<float>(16, 1.f));
}

TEST_F(HairObjects, EmptyObjectsAddNothingAndStrandsWithoutChannelsGetOneCoordinate) {
    parse("StrandHair strands_per_side:0; BezierHair groups:0");
    EXPECT_TRUE(groups().isEmpty());
    parse("StrandHair name:\"H\" strands_per_side:1 points:2 map_channels:0");
    EXPECT_EQ(onlyGroup().getMapChannelCount(), 0);
    EXPECT_EQ(onlyGroup().getMapCoords().size(), 1);
}

TEST_F(HairObjects, BezierStrandOfFSegmentsHasThreeFPlusOneControlPoints) {
    parse(
        "BezierHair name:\"H\" groups:2 strands_per_side:1 segments:3 width:1 tip_scale:0.5 map_channels:1 length:30");
    const IGeometryGroup& group = onlyGroup();
    ASSERT_EQ(group.getStrands().size(), 2);
    EXPECT_EQ(group.getMapChannelCount(), 1);
    EXPECT_EQ(group.getPositions(0).size(), 2 * 10);
    const HairData& second = group.getStrands()[1];
    EXPECT_EQ(second.strandId, std::int64_t(1) << 32);
    EXPECT_EQ(second.groupIndex, 1);
    EXPECT_EQ(second.faceIndex, 0);
    EXPECT_EQ(second.segmentCount, 3);
    EXPECT_EQ(second.firstControlPoint, 10);
    EXPECT_EQ(alongOf(second), Stack<float>({0.f, 1.f / 3.f, 2.f / 3.f, 1.f}));
    // The first segment runs from radius 0.5 to 0.5 x 5 / 6; the inner points a third and two thirds of the way.
    const Stack<float> found = radii();
    EXPECT_FLOAT_EQ(found[11], 0.5f + (5.f / 12.f - 0.5f) / 3.f);
    EXPECT_FLOAT_EQ(found[12], 0.5f + 2.f * (5.f / 12.f - 0.5f) / 3.f);
    EXPECT_FLOAT_EQ(found[19], 0.25f);
    EXPECT_EQ(group.getPositions(0)[19].z, 30.f);
}

TEST_F(HairObjects, StrandsOfAMovingNodeBlurAlongItsMotion) {
    script("h = BezierHair segments:1; animate on at time 1 h.pos = [30, 0, 0]");
    settings().set(Prop::MB_USE_GEOMETRY, true);
    settings().set(Prop::MB_SEGMENTS_GEOMETRY, 2);
    settings().set(Prop::MB_FRAME_OFFSET, 1.f);
    settings().set(Prop::SHUTTER_SPEED, 30.f);
    parse();
    const AnimatedType<AffineTm>& transform = onlyGroup().getInstance(0).getTransform();
    ASSERT_TRUE(transform.isAnimated());
    EXPECT_LT(transform.samples[0].getTranslation().x, transform.samples.back().getTranslation().x);
}

} // namespace
} // namespace Testing
