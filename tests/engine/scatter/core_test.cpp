#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/io/xmlwriter.h"

#include <engine/scatter.h>
#include <engine/shadecontext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

using namespace Tamrix;
using namespace Tamrix::Scatter;

namespace {

/// A square sheet in the XY plane from (x0, y0) to (x0 + size, y0 + size), of cells x cells, facing +Z, with UVs
/// from 0 to 1 in channel 1.
Stack<DistributionTriangle> sheet(const float size, const int cells, const float x0 = 0.f, const float y0 = 0.f) {
    Stack<DistributionTriangle> triangles;
    const float step = size / float(cells);
    const auto corner = [&](const int i, const int j) { return Pos(x0 + float(i) * step, y0 + float(j) * step, 0.f); };
    const auto uv = [&](const int i, const int j) {
        return Pos(float(i) / float(cells), float(j) / float(cells), 0.f);
    };
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int corners[2][3][2] = {{{i, j}, {i + 1, j}, {i + 1, j + 1}}, {{i, j}, {i + 1, j + 1}, {i, j + 1}}};
            for (const auto& face : corners) {
                DistributionTriangle& triangle = triangles.emplace();
                triangle.resizeUvws(2);
                for (int k = 0; k < 3; ++k) {
                    triangle.positions[k] = corner(face[k][0], face[k][1]);
                    triangle.normals[k] = Dir::UNIT_Z;
                    triangle.tangents[k] = cross(Dir::UNIT_Y, Dir::UNIT_Z);
                    triangle.uvws[0].corners[k] = Pos::ZERO;
                    triangle.uvws[1].corners[k] = uv(face[k][0], face[k][1]);
                }
            }
        }
    }
    return triangles;
}

DistributionObjectInput surface(Stack<DistributionTriangle> triangles, const AffineTm& transform = AffineTm()) {
    DistributionObjectInput input;
    input.triangles = std::move(triangles);
    input.transform = transform;
    return input;
}

/// A model of the given box, chosen with the given frequency.
InstanceType model(const float frequency = 1.f, const float halfSize = 0.5f) {
    InstanceType type;
    type.boxMin = Dir(-halfSize, -halfSize, -halfSize);
    type.boxMax = Dir(halfSize, halfSize, halfSize);
    type.frequency = frequency;
    return type;
}

Config surfaceConfig(const int count, const int seed = 7) {
    Config config;
    config.maxCount = 1000000;
    config.count = count;
    config.seed = seed;
    config.transforms.scaleRange = Dir::ZERO;
    return config;
}

/// A grey map given by a function of the position.
class FunctionMap final : public Abstract::Map {
public:
    explicit FunctionMap(std::function<float(const Pos&)> value) : value(std::move(value)) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const float grey = value(context.getPosition());
        return {grey, grey, grey};
    }
    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return value(context.getPosition());
    }
    Dir evalBump(IShadeContext&, MapEvalCache*) const override { return Dir::ZERO; }
    Optional<XmlWriterNode> exportXml(IResourceManager&) const override { return {}; }
    String getName() const override { return u"function"; }

private:
    std::function<float(const Pos&)> value;
};

Stack<Instance, std::int64_t> generated(const Core& core) {
    return Stack<Instance, std::int64_t>(core.getInstances());
}

} // namespace

TEST(ScatterCore, TheSameSeedRepeatsEveryDistributionAndAnotherSeedDoesNot) {
    Stack<SplineObjectInput> lines;
    SplineObjectInput& line = lines.emplace();
    line.up = Dir::UNIT_Z;
    line.segments.push({Pos(0.f, 0.f, 0.f), Pos(50.f, 0.f, 0.f)});
    line.segments.push({Pos(50.f, 0.f, 0.f), Pos(50.f, 50.f, 0.f)});

    for (const std::int32_t type : {Distribution::SURFACE, Distribution::VOLUME, Distribution::SPLINE}) {
        for (const std::int32_t surfaceType : {SurfaceDistribution::RANDOM, SurfaceDistribution::UV_GRID}) {
            // A sheet with one face lifted, so that its box has a volume.
            Stack<DistributionObjectInput> inputs;
            inputs.push(surface(sheet(10.f, 4)));
            inputs.back().triangles[0].positions[2].z = 1.f;
            inputs.back().transform.setTranslation(Pos(0.f, 0.f, 1.f));
            Config config = surfaceConfig(500);
            config.scatterType = type;
            config.surfaceType = surfaceType;
            config.uvJitterU = config.uvJitterV = 1.f;
            config.splineJitter = 1.f;
            config.transforms.rotateRange = Dir(1.f, 2.f, 3.f);
            const Stack<InstanceType> types{model(1.f), model(2.f)};

            const auto run = [&](const int seed) {
                config.seed = seed;
                Core core;
                core.generate(types, inputs, config, lines);
                Stack<AffineTm> transforms;
                for (const Instance& instance : core.getInstances()) {
                    transforms.push(core.getTransform(instance, config.transforms));
                }
                return transforms;
            };
            const Stack<AffineTm> first = run(3);
            ASSERT_FALSE(first.isEmpty()) << type << " " << surfaceType;
            EXPECT_EQ(first, run(3)) << type << " " << surfaceType;
            EXPECT_NE(first, run(4)) << type << " " << surfaceType;
        }
    }
}

TEST(ScatterCore, RandomSurfacesShareTheCountByAreaAndFactor) {
    // One sheet of area 100, one of area 300 (scaled by three in X); the second's factor halves its share.
    struct Case {
        float secondFactor;
        double expectedFirstShare;
    };
    for (const Case& test : {Case{1.f, 0.25}, Case{0.5f, 0.4}}) {
        Stack<DistributionObjectInput> inputs;
        inputs.push(surface(sheet(10.f, 3)));
        inputs.push(surface(sheet(10.f, 5, 20.f), AffineTm::scale(Dir(3.f, 1.f, 1.f))));
        inputs.back().densityFactor = test.secondFactor;
        Core core;
        core.generate({model()}, inputs, surfaceConfig(20000), {});
        ASSERT_EQ(core.getInstances().size(), 20000);

        int first = 0;
        int lowerLeft = 0;
        for (const Instance& instance : core.getInstances()) {
            first += instance.source == 0;
            if (instance.source == 0) {
                lowerLeft += instance.position.x < 5.f && instance.position.y < 5.f;
                EXPECT_NEAR(instance.position.z, 0.f, 1e-5f);
                EXPECT_NEAR(instance.normal.z, 1.f, 1e-5f);
            }
        }
        EXPECT_NEAR(first / 20000.0, test.expectedFirstShare, 0.015);
        // Within a sheet the points are uniform: a quarter of its area gets a quarter of its points.
        EXPECT_NEAR(double(lowerLeft) / first, 0.25, 0.02);
    }
}

TEST(ScatterCore, DensityCountsByAreaAndTheLimitCapsEveryMode) {
    Stack<DistributionObjectInput> inputs;
    inputs.push(surface(sheet(10.f, 2)));
    Config config = surfaceConfig(1000);
    config.useDensity = 1;
    config.density = 3.f;
    Core core;
    core.generate({model()}, inputs, config, {});
    EXPECT_EQ(core.getInstances().size(), 300);

    // A box of 10 x 10 x 2 (the sheet's box has no height; the transform gives it none either), so use a cube.
    Stack<DistributionTriangle> cube = sheet(10.f, 1);
    DistributionTriangle lifted = cube[0];
    for (Pos& corner : lifted.positions) {
        corner.z = 2.f;
    }
    cube.push(lifted);
    Stack<DistributionObjectInput> boxes;
    boxes.push(surface(cube));
    config.scatterType = Distribution::VOLUME;
    config.density = 0.5f;
    core.generate({model()}, boxes, config, {});
    EXPECT_EQ(core.getInstances().size(), 100);
    for (const Instance& instance : core.getInstances()) {
        EXPECT_TRUE(instance.position.x >= 0.f && instance.position.x <= 10.f && instance.position.z >= 0.f &&
                    instance.position.z <= 2.f);
    }

    for (const std::int32_t type : {Distribution::SURFACE, Distribution::VOLUME}) {
        config.scatterType = type;
        config.useDensity = 0;
        config.count = 5000;
        config.maxCount = 123;
        core.generate({model()}, type == Distribution::SURFACE ? inputs : boxes, config, {});
        EXPECT_EQ(core.getInstances().size(), 123) << type;
    }
}

TEST(ScatterCore, ModelsAreChosenByTheirFrequencies) {
    Stack<DistributionObjectInput> inputs;
    inputs.push(surface(sheet(10.f, 2)));
    Core core;
    core.generate({model(1.f), model(0.f), model(3.f)}, inputs, surfaceConfig(20000), {});
    int counts[3] = {};
    for (const Instance& instance : core.getInstances()) {
        ++counts[instance.typeIndex];
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0] / 20000.0, 0.25, 0.015);
    EXPECT_NEAR(counts[2] / 20000.0, 0.75, 0.015);

    core.generate({model(0.f)}, inputs, surfaceConfig(100), {});
    EXPECT_TRUE(core.getInstances().isEmpty());
}

TEST(ScatterCore, AHalfBlackDensityMapEmptiesThatHalfAndScaleMapsScale) {
    Stack<DistributionObjectInput> inputs;
    inputs.push(surface(sheet(10.f, 4)));
    inputs[0].densityMap = makeShared<FunctionMap>([](const Pos& at) { return at.x < 5.f ? 0.f : 1.f; });
    inputs[0].scaleMapZ = makeShared<FunctionMap>([](const Pos& at) { return at.y < 5.f ? 0.5f : 2.f; });
    Core core;
    const Config config = surfaceConfig(10000);
    core.generate({model()}, inputs, config, {});
    const std::int64_t count = core.getInstances().size();
    EXPECT_NEAR(double(count) / 10000.0, 0.5, 0.02);
    for (const Instance& instance : core.getInstances()) {
        EXPECT_GE(instance.position.x, 5.f);
        const AffineTm transform = core.getTransform(instance, config.transforms);
        EXPECT_NEAR(length(transform.column(2)), instance.position.y < 5.f ? 0.5f : 2.f, 1e-5f);
        EXPECT_NEAR(length(transform.column(0)), 1.f, 1e-5f);
    }
}

TEST(ScatterCore, UvGridsPlaceOnePointPerCellOfTheirPattern) {
    // The sheet's UVs run from 0 to 1; a spacing of 0.1 with the offset 0.5 gives points at 0.05, 0.15, ... The
    // shifted rows of the other two patterns run from 0 to 1 and so hold eleven, both edges included.
    struct Case {
        std::int32_t grid;
        int expected;
        float rowDistance;
    };
    const float hexRow = 0.1f * std::sqrt(3.f) * 0.5f;
    const int hexRows = int(std::floor((1.f - 0.05f) / hexRow)) + 1;
    for (const Case& test : {Case{UvGrid::GRID, 100, 0.1f}, Case{UvGrid::RUNNING, 5 * 10 + 5 * 11, 0.1f},
                             Case{UvGrid::HEXAGONAL, (hexRows + 1) / 2 * 10 + hexRows / 2 * 11, hexRow}}) {
        Stack<DistributionObjectInput> inputs;
        inputs.push(surface(sheet(20.f, 3)));
        Config config = surfaceConfig(0);
        config.surfaceType = SurfaceDistribution::UV_GRID;
        config.gridType = test.grid;
        Core core;
        core.generate({model()}, inputs, config, {});
        const auto instances = generated(core);
        ASSERT_EQ(instances.size(), test.expected) << test.grid;

        std::set<int> rows;
        std::set<std::pair<int, int>> places;
        for (const Instance& instance : instances) {
            const float u = instance.position.x / 20.f;
            const float v = instance.position.y / 20.f;
            const int row = int(std::lround((v - 0.05f) / test.rowDistance));
            EXPECT_NEAR(v, 0.05f + float(row) * test.rowDistance, 1e-4f) << test.grid;
            const float shift = test.grid != UvGrid::GRID && (row & 1) ? 0.05f : 0.f;
            const float column = (u - 0.05f - shift) / 0.1f;
            EXPECT_NEAR(column, std::round(column), 1e-3f) << test.grid;
            rows.insert(row);
            EXPECT_TRUE(places.insert({row, int(std::lround(column))}).second) << "placed twice";
        }
    }

    // The lock of V and the planar channel: channel 0 spreads over the box, whatever the UVs say.
    Stack<DistributionObjectInput> inputs;
    inputs.push(surface(sheet(20.f, 3)));
    Config config = surfaceConfig(0);
    config.surfaceType = SurfaceDistribution::UV_GRID;
    config.mapChannel = 0;
    config.uvScaleU = 0.25f;
    config.uvScaleV = 0.5f;
    Core core;
    core.generate({model()}, inputs, config, {});
    EXPECT_EQ(core.getInstances().size(), 8);
    config.mapChannel = 5;
    core.generate({model()}, inputs, config, {});
    EXPECT_TRUE(core.getInstances().isEmpty()) << "a channel that the triangles lack";
}

TEST(ScatterCore, SplinesPlaceByTheSpacingAlongTheirLines) {
    Stack<SplineObjectInput> lines;
    SplineObjectInput& line = lines.emplace();
    line.up = Dir(0.f, 0.f, 2.f);
    line.segments.push({Pos(0.f, 0.f, 0.f), Pos(30.f, 0.f, 0.f)});
    line.segments.push({Pos(30.f, 0.f, 0.f), Pos(30.f, 10.f, 0.f)});
    line.transform.setTranslation(Pos(0.f, 0.f, 5.f));

    Config config = surfaceConfig(0);
    config.scatterType = Distribution::SPLINE;
    config.splineSpacing = 4.f;
    config.splineOffset = 0.25f;
    Core core;
    core.generate({model()}, {}, config, lines);
    const auto instances = generated(core);
    ASSERT_EQ(instances.size(), 10); // 1, 5, ..., 37 along a length of 40
    for (std::int64_t i = 0; i < instances.size(); ++i) {
        const float along = 1.f + 4.f * float(i);
        const Pos expected = along <= 30.f ? Pos(along, 0.f, 5.f) : Pos(30.f, along - 30.f, 5.f);
        EXPECT_NEAR(distance(instances[i].position, expected), 0.f, 1e-4f) << i;
        EXPECT_NEAR(instances[i].normal.z, 1.f, 1e-6f);
        const AffineTm transform = core.getTransform(instances[i], config.transforms);
        EXPECT_NEAR(dot(transform.column(0), along <= 30.f ? Dir::UNIT_X : Dir::UNIT_Y), 1.f, 1e-5f) << i;
    }

    config.legacySplinePoints = true;
    core.generate({model()}, {}, config, lines);
    EXPECT_EQ(core.getInstances().size(), 3) << "one on each point of an open line";
}

TEST(ScatterCore, AvoidingCollisionsLeavesNoOverlap) {
    Stack<DistributionObjectInput> inputs;
    inputs.push(surface(sheet(20.f, 4)));
    Config config = surfaceConfig(3000);
    config.avoidCollisions = true;
    config.collisionSpacing = 1.f;
    config.transforms.rotateRange = Dir(0.f, 0.f, 6.f);
    config.transforms.scaleMin = Dir(0.5f);
    config.transforms.scaleRange = Dir(0.5f);
    Core core;
    core.generate({model(1.f, 0.5f), model(1.f, 0.25f)}, inputs, config, {});
    const auto instances = generated(core);
    ASSERT_GT(instances.size(), 50);
    ASSERT_LT(instances.size(), 3000);

    // The footprints are squares turned about Z: two overlap unless one of their four edge normals separates them.
    struct Square {
        Pos corners[4];
    };
    std::vector<Square> squares;
    for (const Instance& instance : instances) {
        const AffineTm tm = core.getTransform(instance, config.transforms);
        const InstanceType& type = core.getInstanceTypes()[instance.typeIndex];
        const float h = type.boxMax.x;
        squares.push_back({{tm * Pos(-h, -h, 0.f), tm * Pos(h, -h, 0.f), tm * Pos(h, h, 0.f), tm * Pos(-h, h, 0.f)}});
    }
    const auto separated = [](const Square& a, const Square& b) {
        for (const Square* square : {&a, &b}) {
            for (int edge = 0; edge < 2; ++edge) {
                const Dir along = square->corners[edge + 1] - square->corners[edge];
                const Dir axis(-along.y, along.x, 0.f);
                float lowA = INFINITY, highA = -INFINITY, lowB = INFINITY, highB = -INFINITY;
                for (int k = 0; k < 4; ++k) {
                    lowA = std::min(lowA, dot(Dir(a.corners[k]), axis));
                    highA = std::max(highA, dot(Dir(a.corners[k]), axis));
                    lowB = std::min(lowB, dot(Dir(b.corners[k]), axis));
                    highB = std::max(highB, dot(Dir(b.corners[k]), axis));
                }
                if (highA <= lowB || highB <= lowA) {
                    return true;
                }
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < squares.size(); ++i) {
        for (std::size_t j = i + 1; j < squares.size(); ++j) {
            ASSERT_TRUE(separated(squares[i], squares[j])) << i << " and " << j;
        }
    }
}

TEST(ScatterCore, MorphedInstancesStickToTheDeformedSurface) {
    const auto bend = [](const Pos& point) { return Pos(point.x, point.y, 0.05f * point.x * point.x); };
    const auto bent = [&](const Stack<DistributionTriangle>& triangles) {
        Stack<MorphTriangle> result;
        for (const DistributionTriangle& triangle : triangles) {
            MorphTriangle& morph = result.emplace();
            for (int k = 0; k < 3; ++k) {
                morph.positions[k] = bend(triangle.positions[k]);
                morph.normals[k] = normalize(Dir(-0.1f * triangle.positions[k].x, 0.f, 1.f));
                morph.tangents[k] = triangle.tangents[k];
            }
        }
        return result;
    };

    for (const int cellsNow : {6, 9}) {
        Stack<DistributionObjectInput> inputs;
        inputs.push(surface(sheet(10.f, 6)));
        Core core;
        const Config config = surfaceConfig(400);
        core.generate({model()}, inputs, config, {});
        const auto rest = generated(core);

        // The same faces moved, or, with 9 cells, a mesh of other faces in the same place.
        Stack<DistributionObjectMorphing> moved;
        moved.push({bent(sheet(10.f, cellsNow)), AffineTm::translation(Dir(0.f, 0.f, 3.f))});
        core.morph(moved, {});
        const auto now = generated(core);
        ASSERT_EQ(now.size(), rest.size());
        for (std::int64_t i = 0; i < now.size(); ++i) {
            const Pos onBend = bend(rest[i].position);
            const Pos place = now[i].position - Dir(0.f, 0.f, 3.f);
            if (cellsNow == 6) {
                // The same face carries it, at the same weights of its corners.
                EXPECT_NEAR(place.x, onBend.x, 1e-4f);
                EXPECT_NEAR(place.y, onBend.y, 1e-4f);
            } else {
                // It finds the nearest place on the new faces: no farther than straight above its old place, give
                // or take how far the flat faces lie below the bend.
                EXPECT_LE(distance(place, rest[i].position), distance(onBend, rest[i].position) + 0.05f);
            }
            // Either way it stands on the bent surface, whose flat faces lie a little below the bend.
            EXPECT_NEAR(place.z, bend(place).z, 0.05f) << cellsNow;
            EXPECT_EQ(now[i].typeIndex, rest[i].typeIndex);
            EXPECT_GT(now[i].normal.z, 0.7f);
        }
    }
}

TEST(ScatterCore, GenerationWithACurrentPoseMovesOntoIt) {
    Stack<DistributionObjectInput> inputs;
    inputs.push(surface(sheet(10.f, 2)));
    Core still;
    still.generate({model()}, inputs, surfaceConfig(50), {});

    inputs[0].hasCurrent = true;
    inputs[0].currentTransform = AffineTm::translation(Dir(100.f, 0.f, 0.f));
    for (const DistributionTriangle& triangle : inputs[0].triangles) {
        MorphTriangle& morph = inputs[0].currentTriangles.emplace();
        std::copy_n(triangle.positions, 3, morph.positions);
        std::copy_n(triangle.normals, 3, morph.normals);
        std::copy_n(triangle.tangents, 3, morph.tangents);
    }
    Core moved;
    moved.generate({model()}, inputs, surfaceConfig(50), {});
    ASSERT_EQ(moved.getInstances().size(), still.getInstances().size());
    for (std::int64_t i = 0; i < moved.getInstances().size(); ++i) {
        EXPECT_NEAR(moved.getInstances()[i].position.x, still.getInstances()[i].position.x + 100.f, 1e-4f);
    }
}

TEST(ScatterCore, TransformRangesApplyWhenAsked) {
    Stack<DistributionObjectInput> inputs;
    inputs.push(surface(sheet(10.f, 2)));
    Config config = surfaceConfig(200);
    Core core;
    Stack<InstanceType> types{model()};
    types[0].offset = AffineTm::translation(Dir(0.f, 0.f, 1.f));
    core.generate(types, inputs, config, {});

    Config::Transforms ranges = config.transforms;
    ranges.rotateRange = Dir(0.f, 0.f, 2.f * std::numbers::pi_v<float>);
    ranges.rotationStepping = {std::numbers::pi_v<float> / 2.f, false, false, true};
    ranges.scaleMin = Dir(1.f, 2.f, 3.f);
    ranges.scaleRange = Dir(1.f, 1.f, 1.f);
    ranges.uniformScaling = true;
    ranges.translateMin = Dir(0.f, 0.f, 5.f);
    std::set<int> quarterTurns;
    for (const Instance& instance : core.getInstances()) {
        const AffineTm tm = core.getTransform(instance, ranges);
        const float scale = length(tm.column(0));
        EXPECT_GE(scale, 1.f);
        EXPECT_LE(scale, 2.f);
        EXPECT_NEAR(length(tm.column(1)), scale, 1e-4f) << "uniform scaling takes X for all";
        EXPECT_NEAR(length(tm.column(2)), scale, 1e-4f);
        // The model's offset is scaled with it, and the translation runs along the normal.
        EXPECT_NEAR(tm.getTranslation().z, 5.f + scale, 1e-3f);
        const float angle =
            std::atan2(tm.column(0).y, tm.column(0).x) - std::atan2(instance.tangent.y, instance.tangent.x);
        const float quarters = angle / (std::numbers::pi_v<float> / 2.f);
        EXPECT_NEAR(quarters, std::round(quarters), 1e-3f);
        quarterTurns.insert((int(std::lround(quarters)) % 4 + 4) % 4);
    }
    EXPECT_EQ(quarterTurns.size(), 4u);

    // Turning fully to the world's -Z flips a surface facing +Z.
    ranges = config.transforms;
    ranges.alignNormalZ = -1.f;
    const AffineTm flipped = core.getTransform(core.getInstances()[0], ranges);
    EXPECT_NEAR(flipped.column(2).z, -1.f, 1e-5f);
}

TEST(ScatterCore, ClearEmptiesTheResultAndAMorphWithoutOneDoesNothing) {
    Stack<DistributionObjectInput> inputs;
    inputs.push(surface(sheet(10.f, 2)));
    Core core;
    core.morph({}, {});
    core.generate({model()}, inputs, surfaceConfig(10), {});
    EXPECT_EQ(core.getInstances().size(), 10);
    EXPECT_EQ(core.getInstanceTypes().size(), 1);
    core.clear();
    EXPECT_TRUE(core.getInstances().isEmpty());
    EXPECT_TRUE(core.getInstanceTypes().isEmpty());
    core.morph({}, {});
    EXPECT_TRUE(core.getInstances().isEmpty());
}
