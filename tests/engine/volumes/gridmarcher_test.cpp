#include <engine/gridmarcher.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Tamrix;

namespace Testing {
namespace {

/// A grid of 10 voxels a side, one world unit each, from the world's origin.
GridMarcher makeMarcher(const int size = 10, const bool hasEmission = false) {
    return GridMarcher(AnimatedType<AffineTm>(AffineTm()), size, size, size, hasEmission);
}

MediumSample uniform(const float absorption) {
    return {Rgb(absorption), Rgb(0.f), Rgb(0.5f)};
}

/// Along x, through the middle of the grid.
const Ray ALONG_X{Pos(-5.f, 5.5f, 5.5f), Dir(1.f, 0.f, 0.f)};

// A scene file keeps a grid at each time that a medium asks for, or one for the whole shutter at its middle.
TEST(GridMarcher, TheVoxelsOfASceneFileAreSampledAtEachTimeOfTheMedium) {
    const auto times = [](const std::initializer_list<float> values) {
        Stack<float> result;
        for (const float value : values) {
            result.push(value);
        }
        return result;
    };
    struct Case {
        int size;
        Stack<float> asked;
        Stack<float> kept;
        int resolution;
    };
    // The limit halves the voxels of a grid at many times: it cannot then be sampled finer than the medium's own.
    const Case cases[] = {
        {10, times({0.f, 0.5f, 1.f}), times({0.f, 0.5f, 1.f}), 20},
        {64, times({0.f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.f}),
         times({0.f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.f}), 64},
        {10, times({}), times({}), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const GridMarcher marcher = makeMarcher(c.size);
        VoxelMediumData data;
        sampleVoxels(
            marcher, 1.f, [](const Pos& p, const float time) { return uniform(p.x + 1000.f * time); }, data, c.asked);
        EXPECT_EQ(data.times, c.kept);
        ASSERT_EQ(data.resolution[0], c.resolution);
        const std::int64_t grid = std::int64_t(c.resolution) * c.resolution * c.resolution;
        ASSERT_EQ(data.voxels.size(), grid * data.getGridCount());
        // The first voxel of each grid, at its time.
        for (std::int64_t i = 0; i < data.getGridCount(); ++i) {
            const float time = data.times.isEmpty() ? MID_SHUTTER : data.times[i];
            const float x = float(c.size) / float(c.resolution) / 2.f;
            EXPECT_FLOAT_EQ(data.voxels[i * grid].absorption.r, x + 1000.f * time);
        }
    }
}

// A grid larger than a file may hold is kept coarser, on each axis alike, rather than written whole and refused when it
// is read.
TEST(GridMarcher, AGridOfASceneFileKeepsWithinTheLimitOfItsReader) {
    struct Case {
        std::array<int, 3> coarse;
        std::int64_t grids;
        std::array<int, 3> least;
        std::array<int, 3> most;
    };
    const Case cases[] = {
        {{10, 10, 10}, 1, {20, 20, 20}, {20, 20, 20}},
        {{200, 200, 200}, 1, {200, 200, 200}, {200, 200, 200}},
        {{200, 200, 200}, 3, {170, 170, 170}, {177, 177, 177}},
        {{512, 512, 512}, 1, {254, 254, 254}, {256, 256, 256}},
        {{1, 1, 20000000}, 1, {1, 1, 16000000}, {1, 1, 16777216}},
        {{3, 40000, 40000}, 1, {1, 2000, 2000}, {3, 4096, 4096}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.coarse) + " x " + std::to_string(c.grids));
        const std::array<int, 3> kept = fileResolution(c.coarse, c.grids);
        std::int64_t voxels = c.grids;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(kept[axis], c.least[axis]) << axis;
            EXPECT_LE(kept[axis], c.most[axis]) << axis;
            voxels *= kept[axis];
        }
        EXPECT_LE(voxels, VoxelMediumData::MOST_VOXELS);
    }
}

TEST(GridMarcher, ARayThatMissesTheBoxOrBarelyTouchesItGivesNothing) {
    const GridMarcher marcher = makeMarcher();
    BlockArena arena;
    int calls = 0;
    const auto sampler = [&](const Pos&, float, float) {
        ++calls;
        return uniform(1.f);
    };
    const Ray cases[] = {
        {Pos(-5.f, 20.f, 5.f), Dir(1.f, 0.f, 0.f)},
        {Pos(-5.f, 5.f, 5.f), Dir(-1.f, 0.f, 0.f)},
    };
    for (const Ray& ray : cases) {
        EXPECT_TRUE(marcher.march(ray, 0.5f, 0.f, 100.f, 100.f, 1, 0.5f, false, sampler, true, 1.f, arena).isEmpty());
    }
    // It ends before the box begins.
    EXPECT_TRUE(marcher.march(ALONG_X, 0.5f, 0.f, 5.f, 100.f, 1, 0.5f, false, sampler, true, 1.f, arena).isEmpty());
    EXPECT_EQ(calls, 0);
}

TEST(GridMarcher, AHomogeneousRegionIsOneSegmentAsLongAsItsSteps) {
    const GridMarcher marcher = makeMarcher();
    BlockArena arena;
    const MediumSegmentList segments = marcher.march(
        ALONG_X, 0.5f, 0.f, 100.f, 100.f, 7, 0.5f, false, [](const Pos&, float, float) { return uniform(0.01f); }, true,
        1.f, arena);
    ASSERT_EQ(segments.size(), 1);
    EXPECT_NEAR(segments[0].start, 5.001f, 1e-4f);
    EXPECT_NEAR(segments[0].length, 10.f - 0.001f - 0.002f, 1e-3f);
    EXPECT_FLOAT_EQ(segments[0].absorption.r, 0.01f);
}

TEST(GridMarcher, SamplesLieMidStepWithoutJitterAndTheSameSeedGivesTheSameList) {
    const GridMarcher marcher = makeMarcher();
    BlockArena arena;
    std::vector<float> positions;
    const auto sampler = [&](const Pos& p, const float gridStep, const float worldStep) {
        positions.push_back(p.x);
        EXPECT_FLOAT_EQ(gridStep, worldStep);
        // Every step different, so that none is merged.
        return uniform(float(positions.size()) * 0.01f);
    };
    const MediumSegmentList first =
        marcher.march(ALONG_X, 0.5f, 0.f, 100.f, 100.f, 3, 1.f, false, sampler, false, 0.f, arena);
    ASSERT_GT(positions.size(), 3u);
    EXPECT_NEAR(positions[0], 0.001f + 0.5f, 1e-4f);
    EXPECT_NEAR(positions[1], 1.001f + 0.5f, 1e-4f);
    EXPECT_EQ(first.size(), int(positions.size()));

    positions.clear();
    marcher.march(ALONG_X, 0.5f, 0.f, 100.f, 100.f, 3, 1.f, false, sampler, false, 1.f, arena);
    const std::vector<float> once = positions;
    positions.clear();
    marcher.march(ALONG_X, 0.5f, 0.f, 100.f, 100.f, 3, 1.f, false, sampler, false, 1.f, arena);
    EXPECT_EQ(positions, once);
    EXPECT_NE(once[0], 0.001f + 0.5f);
    EXPECT_GE(once[0], 0.001f);
    EXPECT_LT(once[0], 1.001f);
}

TEST(GridMarcher, TenEmptySamplesSkipAVoxelAndOneFullSampleKeepsItForGood) {
    const GridMarcher empty = makeMarcher(1);
    BlockArena arena;
    int calls = 0;
    const Ray through{Pos(-1.f, 0.5f, 0.5f), Dir(1.f, 0.f, 0.f)};
    const auto nothing = [&](const Pos&, float, float) {
        ++calls;
        return uniform(0.f);
    };
    for (int i = 0; i < 12; ++i) {
        // One step across the single voxel.
        empty.march(through, 0.5f, 0.f, 10.f, 100.f, 1, 2.f, false, nothing, true, 1.f, arena);
    }
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(empty.isSkipped(0));

    const GridMarcher full = makeMarcher(1);
    calls = 0;
    const auto once = [&](const Pos&, float, float) { return uniform(++calls == 1 ? 1.f : 0.f); };
    for (int i = 0; i < 20; ++i) {
        full.march(through, 0.5f, 0.f, 10.f, 100.f, 1, 2.f, false, once, true, 1.f, arena);
    }
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(full.getCounter(0), GridMarcher::OCCUPIED);
}

// Rays of one pass come to a voxel in whatever order the threads take them: what the pass samples must not depend on
// it.
TEST(GridMarcher, ThePassAfterTheSamplesOfAPassSkipsWhatTheyProvedEmpty) {
    const Ray through{Pos(-1.f, 0.5f, 0.5f), Dir(1.f, 0.f, 0.f)};
    BlockArena arena;
    struct Case {
        const char* name;
        /// Which of the samples of the first pass hold something.
        std::vector<bool> full;
        std::int8_t after;
    };
    const std::vector<bool> tenEmpty(10, false);
    std::vector<bool> tenEmptyThenFull = tenEmpty;
    tenEmptyThenFull.push_back(true);
    std::vector<bool> fullThenTenEmpty = tenEmpty;
    fullThenTenEmpty.insert(fullThenTenEmpty.begin(), true);
    const Case cases[] = {
        {"ten empty", tenEmpty, GridMarcher::SKIP_AFTER},
        {"ten empty, then full", tenEmptyThenFull, GridMarcher::OCCUPIED},
        {"full, then ten empty", fullThenTenEmpty, GridMarcher::OCCUPIED},
    };
    for (const Case& c : cases) {
        const GridMarcher marcher = makeMarcher(1);
        std::size_t calls = 0;
        const auto samples = [&](const Pos&, float, float) { return uniform(c.full[calls++] ? 1.f : 0.f); };
        {
            const GridMarcher::CountingPass first(GridMarcher::CountingPass::begin());
            for (std::size_t i = 0; i < c.full.size(); ++i) {
                marcher.march(through, 0.5f, 0.f, 10.f, 100.f, 1, 2.f, false, samples, true, 1.f, arena);
            }
            EXPECT_EQ(marcher.getCounter(0), 0) << c.name;
        }
        EXPECT_EQ(calls, c.full.size()) << c.name;
        const GridMarcher::CountingPass second(GridMarcher::CountingPass::begin());
        EXPECT_EQ(marcher.getCounter(0), c.after) << c.name;
        int later = 0;
        const auto full = [&](const Pos&, float, float) {
            ++later;
            return uniform(1.f);
        };
        marcher.march(through, 0.5f, 0.f, 10.f, 100.f, 1, 2.f, false, full, true, 1.f, arena);
        EXPECT_EQ(later, c.after == GridMarcher::SKIP_AFTER ? 0 : 1) << c.name;
    }
}

TEST(GridMarcher, EmissionCountsOnlyForAMediumThatEmits) {
    BlockArena arena;
    const auto glowing = [](const Pos&, float, float) { return MediumSample{Rgb(0.f), Rgb(1.f), Rgb(0.f)}; };
    EXPECT_TRUE(makeMarcher(10, false)
                    .march(ALONG_X, 0.5f, 0.f, 100.f, 100.f, 1, 1.f, false, glowing, true, 1.f, arena)
                    .isEmpty());
    EXPECT_EQ(
        makeMarcher(10, true).march(ALONG_X, 0.5f, 0.f, 100.f, 100.f, 1, 1.f, false, glowing, true, 1.f, arena).size(),
        1);
}

TEST(GridMarcher, DenseMaterialEndsTheMarchOnceOpaque) {
    const GridMarcher marcher = makeMarcher(100);
    BlockArena arena;
    const Ray ray{Pos(-5.f, 50.5f, 50.5f), Dir(1.f, 0.f, 0.f)};
    int calls = 0;
    const auto dense = [&](const Pos&, float, float) {
        ++calls;
        return MediumSample{Rgb(1.f + float(calls)), Rgb(0.f), Rgb(0.f)};
    };
    const MediumSegmentList segments =
        marcher.march(ray, 0.5f, 0.f, 1000.f, 1000.f, 1, 1.f, false, dense, false, 0.f, arena);
    // 2 + 3 + 4 reach 9 and 5 more passes 9.21; no further step is taken.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(segments.size(), 4);

    calls = 0;
    marcher.march(ray, 0.5f, 0.f, 1000.f, 2.5f, 1, 1.f, false, dense, false, 0.f, arena);
    EXPECT_EQ(calls, 2);
}

TEST(GridMarcher, AStepThatWouldOverflowABlockIsStretchedToTheBudget) {
    const GridMarcher marcher = makeMarcher();
    BlockArena arena(64 * 8);
    int calls = 0;
    const auto varying = [&](const Pos&, float, float) { return uniform(float(++calls) * 1e-3f); };
    const MediumSegmentList segments =
        marcher.march(ALONG_X, 0.5f, 0.f, 100.f, 1e9f, 1, 0.01f, false, varying, false, 0.f, arena);
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(segments.size(), 8);
    EXPECT_EQ(segments.getCapacity(), 8);
    EXPECT_EQ(arena.getByteTotal(), 64u * 8u);
}

TEST(GridMarcher, WorldStepsAndTransformsFollowTheShutter) {
    // Two voxels a world unit at shutter open, moving by ten units until it closes.
    AnimatedType<AffineTm> moving;
    moving.setSegmentCount(1);
    moving[0] = AffineTm::scale(Dir(2.f));
    moving[1] = AffineTm::translation(Dir(-20.f, 0.f, 0.f)) * AffineTm::scale(Dir(2.f));
    const GridMarcher marcher(moving, 10, 10, 10, false);
    BlockArena arena;
    float worldStep = 0.f;
    float gridStep = 0.f;
    const auto sampler = [&](const Pos&, const float grid, const float world) {
        // Of the first step: the last is what remains.
        if (gridStep == 0.f) {
            gridStep = grid;
            worldStep = world;
        }
        return uniform(0.1f);
    };
    const Ray ray{Pos(-5.f, 2.5f, 2.5f), Dir(1.f, 0.f, 0.f)};
    const MediumSegmentList atOpen =
        marcher.march(ray, 0.f, 0.f, 100.f, 100.f, 1, 0.5f, true, sampler, false, 0.f, arena);
    ASSERT_EQ(atOpen.size(), 1);
    EXPECT_NEAR(atOpen[0].start, 5.f + 0.0005f, 1e-4f);
    EXPECT_FLOAT_EQ(gridStep, 1.f);
    EXPECT_FLOAT_EQ(worldStep, 0.5f);
    const MediumSegmentList atClose =
        marcher.march(ray, 1.f, 0.f, 100.f, 100.f, 1, 0.5f, true, sampler, false, 0.f, arena);
    ASSERT_EQ(atClose.size(), 1);
    EXPECT_NEAR(atClose[0].start, 15.f + 0.0005f, 1e-4f);
}

TEST(BlockArena, HandsOutAlignedSpaceAndKeepsItsBlocks) {
    BlockArena arena(100);
    EXPECT_EQ(arena.getBlockSize(), 112u);
    void* const first = arena.allocate(8);
    void* const second = arena.allocate(8);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
    EXPECT_EQ(static_cast<std::byte*>(second) - static_cast<std::byte*>(first), 16);
    arena.allocate(100);
    arena.allocate(500);
    EXPECT_EQ(arena.getByteTotal(), 112u + 112u + 512u);
    arena.reset();
    EXPECT_EQ(arena.allocate(8), first);
    EXPECT_EQ(arena.getByteTotal(), 112u + 112u + 512u);
}

} // namespace
} // namespace Testing
