#include "tests/support/engine/enginetest.h"

#include <engine/propertyids.h>
#include <engine/statistics.h>

using namespace Tamrix;

namespace Testing {
namespace {

class AccelerationStructure : public EngineTest {
protected:
    /// A grid of balls, faceted and round, under a sky, and a square that moves across the shutter.
    AccelerationStructure() {
        for (int row = 0; row < GRID; ++row) {
            for (int column = 0; column < GRID; ++column) {
                const Pos place(-1.6f + 0.8f * float(column), -1.6f + 0.8f * float(row), 0.f);
                if ((row + column) % 2 == 0) {
                    addBall(diffuseMtl(0.8f), placed(place, 0.3f));
                } else {
                    IGeometryGroup& group = scene.getGeometryGroup(-1);
                    addFacetedBall(group, 3, 6);
                    addInstance(group, diffuseMtl(0.5f), placed(place, 0.35f));
                }
            }
        }
        AnimatedType<AffineTm> moving;
        moving.samples = {placed(Pos(-1.f, 0.4f, 1.f), 0.3f), placed(Pos(1.f, 0.4f, 1.f), 0.3f)};
        addSquare(diffuseMtl(0.2f), moving);
        scene.setEnvironment(1.f);
        frameBuffer.setSize(Pixel(32, 32));
        settings->set(Prop::MB_USE_GEOMETRY, true);
    }

    struct Outcome {
        Picture picture;
        std::int64_t nodes;
        std::int64_t tests;
    };

    Outcome renderWith(const int structure) {
        settings->set(Prop::ACCELERATION_STRUCTURE, structure);
        const Picture picture = render(8);
        const Statistics& statistics = core->getStatistics();
        return {picture, statistics.getCounter(StatCounter::ACCELERATION_NODES),
                statistics.getCounter(StatCounter::INSTANCE_TESTS)};
    }

    static constexpr int GRID = 5;
    static constexpr int INSTANCES = GRID * GRID + 1;
};

TEST_F(AccelerationStructure, EachStructureFindsTheSameHitsAndSaysHowItWorked) {
    const Outcome embree = renderWith(2);
    const Outcome none = renderWith(0);
    const Outcome hierarchy = renderWith(1);
    EXPECT_EQ(none.picture, embree.picture);
    EXPECT_EQ(hierarchy.picture, embree.picture);
    ASSERT_GT(embree.picture.mean().g, 0.1f);

    EXPECT_EQ(embree.nodes, 0);
    EXPECT_EQ(embree.tests, 0) << "Embree finds the instances itself";
    EXPECT_EQ(none.nodes, 0);
    EXPECT_GT(none.tests, 0);
    EXPECT_EQ(none.tests % INSTANCES, 0) << "every ray is tested against every instance";
    // A binary tree over the instances, with leaves of one to four.
    EXPECT_GE(hierarchy.nodes, 2 * (INSTANCES / 4) - 1);
    EXPECT_LE(hierarchy.nodes, 2 * INSTANCES - 1);
    EXPECT_LT(hierarchy.tests, none.tests / 4) << "the hierarchy passes most instances by";
}

TEST_F(AccelerationStructure, TheOwnStructuresFollowInstancesThatComeGoAndMove) {
    settings->set(Prop::ACCELERATION_STRUCTURE, 1);
    render(8);
    IInstance& added = addBall(lightMtl(5.f), placed(Pos(0.f, 0.f, 2.f), 0.5f));
    EXPECT_GT(render(8).center().g, 4.f);
    added.setTransform(placed(Pos(3.f, 3.f, 2.f), 0.5f));
    const Picture moved = render(8);
    EXPECT_LT(moved.center().g, 4.f);
    settings->set(Prop::ACCELERATION_STRUCTURE, 2);
    EXPECT_EQ(render(8), moved) << "as Embree's own structure sees it";
}

} // namespace
} // namespace Testing
