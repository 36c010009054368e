#include "tests/support/host/scenetest.h"
#include "tests/support/host/viewportmodes.h"
#include "tests/tamrixmaxutils/volumegrid/volumegridtest.h"

#include "tamrixmaxutils/volumegrid/mappings.h"

#include <host/animation.h>
#include <host/interface.h>
#include <host/renderitems.h>
#include <host/viewportdriver.h>

#include <cmath>

using namespace Tamrix;
using namespace HostStandin;

namespace Testing {
namespace {

using enum DrawnShape::Kind;
using Param = VolumeGridParam;

/// Runs with render items and without.
class VolumeGridViewport : public BothViewportModes<VolumeGridTest> {
protected:
    Drawing draw() const { return drawViewport(view()).of(&created()); }

    /// A grid of 20 cells a side whose density is 1 where x < 10 and 0 elsewhere.
    VolumeGrid& createHalfFilled() {
        TestSupport::TestGrid density = cube("density", 20);
        density.field = [](const int x, int, int) { return x < 10 ? 1.f : 0.f; };
        VolumeGrid& grid = create();
        pick({write("half.vdb", {density})});
        block().SetValue(Param::FLIP_FRAME, 0, FALSE);
        block().SetValue(Param::PREVIEW_TYPE, 0, VolumeGridPreview::POINT_CLOUD);
        return grid;
    }
};

INSTANTIATE_TEST_SUITE_P(Retained, VolumeGridViewport, testing::Bool());

TEST_P(VolumeGridViewport, TheWireBoxSpansTheGridsThatTheChannelsUse) {
    const Io::Path file = write("two.vdb", {cube("density", 4), [] {
                                                TestSupport::TestGrid far = cube("heat", 2);
                                                far.origin = {20.0, 0.0, 0.0};
                                                return far;
                                            }()});
    create();
    pick({file});
    block().SetValue(Param::EMISSION_ON, 0, FALSE);
    EXPECT_EQ(draw().of(LINES).primitiveCount(), 12u);
    // The file's (x, y, z) is shown as (x, -z, y).
    EXPECT_THAT(draw().bounds(), isNear(Box3({-0.5f, -3.5f, -0.5f}, {3.5f, 0.5f, 3.5f}), 0.01f));
    EXPECT_FLOAT_EQ(block().GetFloat(Param::VIEWPORT_ICON_SIZE), 2.f);

    block().SetValue(Param::EMISSION_ON, 0, TRUE);
    EXPECT_THAT(draw().bounds(), isNear(Box3({-0.5f, -3.5f, -0.5f}, {21.5f, 0.5f, 3.5f}), 0.01f));
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), {21.5f, 0.f, 1.f})), &created());
}

TEST_P(VolumeGridViewport, ThePointCloudFollowsTheDensity) {
    createHalfFilled();
    const Drawing markers = draw().of(MARKERS);
    // previewQuality 0.25 of a channel whose mapped mean weight is 0.25: min(257,500 x 0.25, 25,750).
    EXPECT_EQ(markers.primitiveCount(), 25750u);
    for (const DrawnShape& shape : markers.shapes) {
        for (const Point3& point : shape.points) {
            ASSERT_LT(point.x, 9.5f) << "only where there is density";
            ASSERT_GE(point.x, -0.5f);
        }
    }
    // The points are black: scattering, which colours them, is off.
    EXPECT_NEAR(markers.shapes.front().color.r, 0.f, 1e-6f);
    EXPECT_EQ(gridOf(created()).getPreviewPoints().size(), 25750);
    int faces = 0, vertices = 0;
    gridOf(created()).PolygonCount(0, faces, vertices);
    EXPECT_EQ(vertices, 8 + 25750);
}

TEST_P(VolumeGridViewport, ThePointCloudFollowsTheChannelMapping) {
    VolumeGrid& grid = createHalfFilled();
    // Few enough points to stay below the cap.
    block().SetValue(Param::ABSORPTION_SCALE, 0, 0.01f);
    const std::size_t midGrey = draw().of(MARKERS).primitiveCount();
    EXPECT_GT(midGrey, 100u);

    // Absorption takes what its gradient shows missing: a black gradient absorbs fully, twice the default grey.
    GridMapping black, white;
    VolumeGridMappings::addStop(black.gradient, Hsv(0.f, 0.f, 0.f), 0.f);
    VolumeGridMappings::addStop(white.gradient, Hsv(0.f, 0.f, 1.f), 0.f);
    grid.writeGridMapping(black, ABSORPTION_PARAMS.mapping, 0);
    EXPECT_NEAR(double(draw().of(MARKERS).primitiveCount()), 2.0 * double(midGrey), 1.0);

    // Scattering colours the points by its own mapping of its channel.
    block().SetValue(Param::SCATTERING_ON, 0, TRUE);
    grid.writeGridMapping(white, SCATTERING_PARAMS.mapping, 0);
    const Drawing coloured = draw().of(MARKERS);
    ASSERT_FALSE(coloured.shapes.empty());
    EXPECT_NEAR(coloured.shapes.front().color.r, 1.f, 1e-4f);

    grid.writeGridMapping(white, ABSORPTION_PARAMS.mapping, 0);
    EXPECT_EQ(draw().of(MARKERS).primitiveCount(), 0u) << "nothing absorbs";
}

TEST_P(VolumeGridViewport, ATimeWithNoFrameOrAChannelWithoutGridShowsTheIcon) {
    create();
    const std::size_t noData = draw().of(LINES).primitiveCount();
    EXPECT_GT(noData, 24u) << "a square, a grid and a caption";
    EXPECT_THAT(draw().bounds(), isNear(Box3({-10.f, -10.f, 0.f}, {10.f, 10.f, 0.f}), 0.01f));

    pick({write("cloud.vdb", {cube("density", 4)})});
    block().SetValue(Param::ANIMATION_MODE, 0, VolumeGridSequence::HIDE_OUT_OF_RANGE);
    ip->SetTime(5 * GetTicksPerFrame());
    const Drawing hidden = draw().of(LINES);
    EXPECT_NE(hidden.primitiveCount(), noData) << "its caption says there is no frame";

    // No switched-on channel uses a grid: the bounds are empty, and the icon shows rather than an endless box.
    ip->SetTime(0);
    block().SetValue(Param::ABSORPTION_CHANNEL, 0, 0);
    const Drawing icon = draw();
    EXPECT_EQ(icon.of(LINES).primitiveCount(), hidden.primitiveCount());
    const Box3 bounds = icon.bounds();
    EXPECT_TRUE(std::isfinite(bounds.pmin.x) && std::isfinite(bounds.pmax.x));
    EXPECT_LE(bounds.pmax.x, block().GetFloat(Param::VIEWPORT_ICON_SIZE) + 0.01f);
    Box3 box;
    gridOf(created()).GetLocalBoundBox(0, nullptr, nullptr, box);
    EXPECT_FALSE(box.IsEmpty());
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), {-2.f, -2.f, 0.f})), &created());
}

} // namespace
} // namespace Testing
