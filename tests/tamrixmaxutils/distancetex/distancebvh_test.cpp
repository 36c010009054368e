#include "tamrixmaxutils/distancetex/distancebvh.h"
#include "tests/support/render/rendertest.h"

#include <random>

using namespace Tamrix;

namespace Testing {
namespace {

/// Triangles, segments and points scattered in a cube of side 100.
std::vector<DistancePrimitive> scatter(const int count, const unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-50.f, 50.f);
    std::uniform_real_distribution<float> edge(-3.f, 3.f);
    std::vector<DistancePrimitive> primitives;
    for (int i = 0; i < count; ++i) {
        const Pos origin(place(random), place(random), place(random));
        const Dir first(edge(random), edge(random), edge(random));
        const Dir second(edge(random), edge(random), edge(random));
        switch (i % 3) {
        case 0:
            primitives.push_back({origin, first, second});
            break;
        case 1:
            primitives.push_back({origin, first, first});
            break;
        default:
            primitives.push_back({origin, Dir::ZERO, Dir::ZERO});
        }
    }
    return primitives;
}

/// The library's workers build the tree.
class DistanceSearch : public RenderTest {};

float bruteForce(const std::vector<DistancePrimitive>& primitives, const Pos& point) {
    float best = INFINITE_FLOAT;
    for (const DistancePrimitive& primitive : primitives) {
        best = std::min(best, lengthSquared(point - primitive.closestPoint(point)));
    }
    return best;
}

TEST_F(DistanceSearch, ClosestPointsOfTrianglesSegmentsAndPoints) {
    const DistancePrimitive triangle{{0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, {0.f, 4.f, 0.f}};
    const std::pair<Pos, Pos> cases[] = {
        {{1.f, 1.f, 3.f}, {1.f, 1.f, 0.f}},  {{-2.f, -2.f, 0.f}, {0.f, 0.f, 0.f}}, {{6.f, -1.f, 0.f}, {4.f, 0.f, 0.f}},
        {{2.f, -5.f, 1.f}, {2.f, 0.f, 0.f}}, {{3.f, 3.f, 0.f}, {2.f, 2.f, 0.f}},   {{-1.f, 2.f, 0.f}, {0.f, 2.f, 0.f}},
    };
    for (const auto& [point, expected] : cases) {
        EXPECT_LT(distance(triangle.closestPoint(point), expected), 1e-5f) << point.x << " " << point.y;
    }
    const DistancePrimitive segment{{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {0.f, 0.f, 10.f}};
    EXPECT_LT(distance(segment.closestPoint({3.f, 0.f, 4.f}), Pos(0.f, 0.f, 4.f)), 1e-6f);
    EXPECT_LT(distance(segment.closestPoint({0.f, 0.f, 12.f}), Pos(0.f, 0.f, 10.f)), 1e-6f);
    const DistancePrimitive point{{1.f, 2.f, 3.f}, Dir::ZERO, Dir::ZERO};
    EXPECT_EQ(point.closestPoint({5.f, 5.f, 5.f}), Pos(1.f, 2.f, 3.f));
}

TEST_F(DistanceSearch, FindsWhatASearchOfEveryPrimitiveFinds) {
    // Fewer than the workers, a top level of several depths, and subtrees large enough to split their boxes in chunks.
    for (const int count : {1, 2, 7, 3000, 100000}) {
        const std::vector<DistancePrimitive> primitives = scatter(count, unsigned(count));
        DistanceBvh bvh;
        bvh.build(primitives, 1);
        std::mt19937 random(99);
        std::uniform_real_distribution<float> place(-70.f, 70.f);
        for (int i = 0; i < (count > 10000 ? 40 : 200); ++i) {
            const Pos query(place(random), place(random), place(random));
            const DistanceBvh::QueryResult found = bvh.findNearest(primitives, query, 0.f, INFINITE_FLOAT);
            ASSERT_GE(found.primitive, 0);
            EXPECT_FLOAT_EQ(found.squaredDistance, bruteForce(primitives, query)) << count << " " << i;
            EXPECT_FLOAT_EQ(found.squaredDistance,
                            lengthSquared(query - primitives[std::size_t(found.primitive)].closestPoint(query)));
        }
    }
}

TEST_F(DistanceSearch, TheWindowBoundsTheSearch) {
    const std::vector<DistancePrimitive> primitives = {{{0.f, 0.f, 0.f}, Dir::ZERO, Dir::ZERO},
                                                       {{10.f, 0.f, 0.f}, Dir::ZERO, Dir::ZERO}};
    DistanceBvh bvh;
    EXPECT_EQ(bvh.findNearest(primitives, Pos::ZERO, 0.f, 5.f).primitive, -1) << "an empty structure finds nothing";
    bvh.build(primitives, 1);
    const DistanceBvh::QueryResult none = bvh.findNearest(primitives, {5.f, 3.f, 0.f}, 0.f, 25.f);
    EXPECT_EQ(none.primitive, -1);
    EXPECT_EQ(none.squaredDistance, 25.f);
    const DistanceBvh::QueryResult near = bvh.findNearest(primitives, {9.f, 0.f, 0.f}, 4.f, 100.f);
    EXPECT_EQ(near.primitive, 1);
    EXPECT_EQ(near.squaredDistance, 4.f) << "within the minimum the bound is answered";
    EXPECT_EQ(bvh.findNearest(primitives, Pos::ZERO, 0.f, 1.f).squaredDistance, 0.f);
}

TEST_F(DistanceSearch, PrimitivesWithOneCentreStillSplit) {
    const std::vector<DistancePrimitive> primitives(64, DistancePrimitive{{1.f, 1.f, 1.f}, Dir::ZERO, Dir::ZERO});
    DistanceBvh bvh;
    bvh.build(primitives, 1);
    const DistanceBvh::QueryResult found = bvh.findNearest(primitives, {4.f, 5.f, 1.f}, 0.f, INFINITE_FLOAT);
    EXPECT_EQ(found.squaredDistance, 25.f);
    EXPECT_GE(found.primitive, 0);
}

} // namespace
} // namespace Testing
