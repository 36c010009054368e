#include "tests/support/common/folders.h"
#include "tests/support/vdb/testgrids.h"

#include <engine/openvdb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

using namespace Tamrix;
using TestSupport::TestGrid;

namespace Testing {
namespace {

Io::Path writeFile(const std::string& name, const std::vector<TestGrid>& grids) {
    const std::string path = newScratchFolder() + "/" + name;
    TestSupport::writeTestVdb(path, grids);
    return Io::Path(String::fromUtf8(path));
}

const OpenVdbGridInfo* findGrid(const Stack<OpenVdbGridInfo>& grids, const char16_t* name) {
    for (const OpenVdbGridInfo& grid : grids) {
        if (grid.name == name) {
            return &grid;
        }
    }
    return nullptr;
}

TestGrid scalar(const char* name, std::array<int, 3> first, std::array<int, 3> last, float value = 1.f) {
    TestGrid grid;
    grid.name = name;
    grid.first = first;
    grid.last = last;
    grid.value = Rgb(value);
    return grid;
}

TEST(OpenVdb, DescribesEveryGridOfAFileWithoutReadingItsCells) {
    TestGrid density = scalar("density", {0, 0, 0}, {9, 4, 1}, 0.5f);
    density.voxelSize = 0.5;
    density.origin = {1.0, 2.0, 3.0};
    TestGrid velocity = scalar("vel", {-2, 0, 0}, {1, 1, 1});
    velocity.kind = TestGrid::VECTOR;
    TestGrid count = scalar("count", {0, 0, 0}, {1, 1, 1});
    count.kind = TestGrid::INTEGER;
    const Io::Path path =
        writeFile("described.vdb", {density, velocity, count, scalar("flow.x", {0, 0, 0}, {3, 3, 3}),
                                    scalar("flow.y", {0, 0, 0}, {3, 3, 3}), scalar("flow.z", {0, 0, 0}, {5, 3, 3})});

    const Stack<OpenVdbGridInfo> grids = getOpenVdbGridsInfo(path);
    ASSERT_EQ(grids.size(), 7);

    const OpenVdbGridInfo* info = findGrid(grids, u"density");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->valueType, OpenVdbGridInfo::FLOAT);
    EXPECT_TRUE(info->isSingleGrid);
    EXPECT_EQ(info->geometry.resolution(), (std::array<std::int64_t, 3>{10, 5, 2}));
    EXPECT_EQ(info->geometry.cellCount(), 100);
    EXPECT_FLOAT_EQ(info->geometry.minimum.x, 0.75f);
    EXPECT_FLOAT_EQ(info->geometry.maximum.x, 5.75f);
    EXPECT_FLOAT_EQ(info->geometry.minimum.z, 2.75f);
    EXPECT_FLOAT_EQ(info->geometry.maximum.z, 3.75f);
    EXPECT_FLOAT_EQ(info->geometry.voxelSize.y, 0.5f);

    EXPECT_EQ(findGrid(grids, u"vel")->valueType, OpenVdbGridInfo::VECTOR);
    EXPECT_FLOAT_EQ(findGrid(grids, u"vel")->geometry.minimum.x, -2.5f);
    EXPECT_EQ(findGrid(grids, u"count")->valueType, OpenVdbGridInfo::OTHER);

    const OpenVdbGridInfo* flow = findGrid(grids, u"flow");
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->valueType, OpenVdbGridInfo::VECTOR);
    EXPECT_FALSE(flow->isSingleGrid);
    ASSERT_EQ(flow->components.size(), 3);
    EXPECT_EQ(flow->components[2].name, u"flow.z");
    EXPECT_FLOAT_EQ(flow->geometry.maximum.x, 5.5f);
}

TEST(OpenVdb, OnlyThreeScalarComponentsMakeAVector) {
    const Io::Path path =
        writeFile("partial.vdb", {scalar("v.x", {0, 0, 0}, {1, 1, 1}), scalar("v.y", {0, 0, 0}, {1, 1, 1})});
    const Stack<OpenVdbGridInfo> grids = getOpenVdbGridsInfo(path);
    EXPECT_EQ(grids.size(), 2);
    EXPECT_FALSE(findGrid(grids, u"v"));
}

TEST(OpenVdb, FlippingTurnsXYZIntoXMinusZY) {
    OpenVdbGridInfo::Geometry geometry;
    geometry.indexMinimum = {0, 1, 2};
    geometry.indexMaximum = {10, 21, 32};
    geometry.minimum = Pos(-0.5f, 0.5f, 1.5f);
    geometry.maximum = Pos(9.5f, 20.5f, 31.5f);
    geometry.voxelSize = Dir(1.f, 2.f, 3.f);
    geometry.flipFrameYZ();
    EXPECT_EQ(geometry.minimum, Pos(-0.5f, -31.5f, 0.5f));
    EXPECT_EQ(geometry.maximum, Pos(9.5f, -1.5f, 20.5f));
    EXPECT_EQ(geometry.voxelSize, Dir(1.f, 3.f, 2.f));
    EXPECT_EQ(geometry.resolution(), (std::array<std::int64_t, 3>{10, 30, 20}));
    // Cells 2 to 31 of z are cells -31 to -2 of y.
    EXPECT_EQ(geometry.indexMinimum[1], -31);
    EXPECT_EQ(geometry.indexMaximum[1], -1);
}

TEST(OpenVdb, CombinesBoxesWithTheFinestVoxels) {
    OpenVdbGridInfo coarse, fine, empty;
    coarse.geometry.minimum = Pos(0.f);
    coarse.geometry.maximum = Pos(4.f);
    coarse.geometry.voxelSize = Dir(1.f);
    fine.geometry.minimum = Pos(-1.f, 0.f, 0.f);
    fine.geometry.maximum = Pos(1.f, 1.f, 5.f);
    fine.geometry.voxelSize = Dir(0.5f, 2.f, 0.25f);
    const OpenVdbGridInfo grids[] = {coarse, empty, fine};

    const OpenVdbGridInfo::Geometry combined = computeCombinedGridGeometry(grids);
    EXPECT_EQ(combined.minimum, Pos(-1.f, 0.f, 0.f));
    EXPECT_EQ(combined.maximum, Pos(4.f, 4.f, 5.f));
    EXPECT_EQ(combined.voxelSize, Dir(0.5f, 1.f, 0.25f));
    EXPECT_EQ(combined.resolution(), (std::array<std::int64_t, 3>{10, 4, 20}));

    EXPECT_TRUE(computeCombinedGridGeometry({}).isEmpty());
    const OpenVdbGridInfo onlyEmpty[] = {empty};
    EXPECT_TRUE(computeCombinedGridGeometry(onlyEmpty).isEmpty());
}

TEST(OpenVdb, SamplesTheChosenGridsInTheFilesSpace) {
    TestGrid ramp = scalar("ramp", {0, 0, 0}, {9, 3, 3});
    ramp.field = [](int x, int, int) { return float(x); };
    ramp.voxelSize = 2.0;
    TestGrid velocity = scalar("vel", {0, 0, 0}, {3, 3, 3});
    velocity.kind = TestGrid::VECTOR;
    velocity.value = Rgb(1.f, -2.f, 3.f);
    const Io::Path path =
        writeFile("sampled.vdb", {ramp, velocity, scalar("c.x", {0, 0, 0}, {3, 3, 3}, 4.f),
                                  scalar("c.y", {0, 0, 0}, {3, 3, 3}, 5.f), scalar("c.z", {0, 0, 0}, {3, 3, 3}, 6.f)});

    const OpenVdbFile file(path, {u"ramp", u"", u"missing", u"vel", u"c"});
    const Stack<OpenVdbGridInfo> loaded = file.getLoadedGrids();
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded[0].name, u"ramp");
    EXPECT_EQ(loaded[0].geometry.resolution(), (std::array<std::int64_t, 3>{10, 4, 4}));
    EXPECT_FALSE(loaded[2].isSingleGrid);

    using Interpolation = OpenVdbFile::InterpolationType;
    // Cell x lies at 2x; halfway between cells 3 and 4 the linear value is 3.5, the nearest cell's 4.
    EXPECT_FLOAT_EQ(file.sampleGrid(0, Pos(7.f, 2.f, 2.f), Interpolation::LINEAR).r, 3.5f);
    EXPECT_FLOAT_EQ(file.sampleGrid(0, Pos(7.2f, 2.f, 2.f), Interpolation::NONE).g, 4.f);
    EXPECT_NEAR(file.sampleGrid(0, Pos(9.f, 2.f, 2.f), Interpolation::QUADRATIC).b, 4.5f, 1e-4f);
    EXPECT_EQ(file.sampleGrid(0, Pos(100.f, 2.f, 2.f), Interpolation::LINEAR), Rgb::BLACK);
    EXPECT_EQ(file.sampleGrid(1, Pos(2.f), 1), Rgb::BLACK);
    EXPECT_EQ(file.sampleGrid(2, Pos(2.f), 1), Rgb::BLACK);
    EXPECT_EQ(file.sampleGrid(9, Pos(2.f), 1), Rgb::BLACK);
    EXPECT_EQ(file.sampleGrid(3, Pos(1.f), 1), Rgb(1.f, -2.f, 3.f));
    EXPECT_EQ(file.sampleGrid(4, Pos(1.f), 0), Rgb(4.f, 5.f, 6.f));

    EXPECT_FLOAT_EQ(file.getMaxValue(0), 9.f);
    EXPECT_FLOAT_EQ(file.getMaxValue(3), 2.f / 3.f);
    EXPECT_FLOAT_EQ(file.getMaxValue(4), 5.f);
    EXPECT_EQ(file.getMaxValue(2), 0.f);
}

TEST(OpenVdb, ManyThreadsSampleOneFile) {
    TestGrid ramp = scalar("ramp", {0, 0, 0}, {31, 31, 31});
    ramp.field = [](int x, int y, int z) { return float(x + y + z); };
    const OpenVdbFile file(writeFile("threads.vdb", {ramp}), {u"ramp"});
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                const float x = float((i + t) % 31) + 0.5f;
                if (std::abs(file.sampleGrid(0, Pos(x, 3.f, 4.f), 1).r - (x + 7.f)) > 1e-4f) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
}

TEST(OpenVdb, ATokenKeepsTheGridsOfItsFiles) {
    const std::string folder = newScratchFolder();
    TestSupport::writeTestVdb(folder + "/cached.vdb", {scalar("density", {0, 0, 0}, {3, 3, 3}, 2.f)});
    const Io::Path path(String::fromUtf8(folder + "/cached.vdb"));

    OpenVdbCachingToken token;
    std::optional<OpenVdbFile> held(std::in_place, path, Stack<String>{u"density"}, &token);
    EXPECT_EQ(token.getCachedGridCount(), 1);
    // Another file in its place is not read again: the token still has the grid.
    TestSupport::writeTestVdb(folder + "/cached.vdb", {scalar("density", {0, 0, 0}, {3, 3, 3}, 7.f)});
    EXPECT_EQ(OpenVdbFile(path, {u"density"}, &token).sampleGrid(0, Pos(1.f), 0), Rgb(2.f));
    EXPECT_EQ(OpenVdbFile(path, {u"density"}).sampleGrid(0, Pos(1.f), 0), Rgb(7.f));

    token.suggestClearCache();
    EXPECT_EQ(token.getCachedGridCount(), 1) << "an open file still uses the grid";
    held.reset();
    token.suggestClearCache();
    EXPECT_EQ(token.getCachedGridCount(), 0);
    EXPECT_EQ(OpenVdbFile(path, {u"density"}, &token).sampleGrid(0, Pos(1.f), 0), Rgb(7.f));

    const OpenVdbFile open(path, {u"density"}, &token);
    token.forceClearCache();
    EXPECT_EQ(token.getCachedGridCount(), 0);
    EXPECT_EQ(open.sampleGrid(0, Pos(1.f), 0), Rgb(7.f)) << "a file keeps what it loaded";
}

TEST(OpenVdb, RefusesFilesThatAreMissingOrNotOpenVdb) {
    const std::string folder = newScratchFolder();
    std::ofstream(folder + "/text.vdb") << "not a volume";
    for (const std::string name : {"missing.vdb", "text.vdb"}) {
        const Io::Path path(String::fromUtf8(folder + "/" + name));
        try {
            getOpenVdbGridsInfo(path);
            ADD_FAILURE() << name;
        } catch (const OpenVdbException& error) {
            EXPECT_TRUE(error.getMessage().contains(String::fromUtf8(name))) << error.what();
        }
        EXPECT_THROW(OpenVdbFile(path, {u"density"}), OpenVdbException);
    }
    // A file whose names are all empty is not opened.
    EXPECT_NO_THROW(OpenVdbFile(Io::Path(String::fromUtf8(folder + "/missing.vdb")), {u""}));
}

/// A folder of its own for the copies that the reader process makes, while it lives.
class ScratchCopies {
public:
    ScratchCopies() : folder(newScratchFolder()), earlier(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ScratchCopies() { earlier.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", earlier.c_str(), 1); }

    /// Those left behind.
    int count() const {
        return int(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }

private:
    const std::string folder;
    const std::string earlier;
};

TEST(OpenVdb, RefusesADamagedFileWithAMessageAndKeepsNothingOfIt) {
    const std::string folder = newScratchFolder();
    TestSupport::writeTestVdb(folder + "/whole.vdb", {scalar("density", {0, 0, 0}, {40, 40, 40}, 2.f)});
    std::ifstream in(folder + "/whole.vdb", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    const std::string name("\7\0\0\0density", 11);
    ASSERT_NE(whole.find(name), std::string::npos);

    std::string hugeName = whole;
    hugeName.replace(hugeName.find(name), 4, "\xF0\xFF\xFF\xFF");
    std::string garbled = whole;
    std::fill(garbled.begin() + std::ptrdiff_t(whole.size() / 2), garbled.end(), '\xFF');
    const ScratchCopies copies;
    for (const auto& [what, bytes] : {std::pair("a name of 4 GiB", hugeName),
                                      {"cut short", whole.substr(0, whole.find(name) + name.size() + 8)},
                                      {"garbled", garbled}}) {
        std::ofstream(folder + "/damaged.vdb", std::ios::binary | std::ios::trunc) << bytes;
        const Io::Path path(String::fromUtf8(folder + "/damaged.vdb"));
        OpenVdbCachingToken token;
        try {
            OpenVdbFile(path, {u"density"}, &token);
            ADD_FAILURE() << what;
        } catch (const OpenVdbException& error) {
            EXPECT_TRUE(error.getMessage().startsWith(u"Unable to read OpenVDB file '" + path.nativeStr() + u"': "))
                << what << ": " << error.what();
        }
        EXPECT_EQ(token.getCachedGridCount(), 0) << what;
        EXPECT_EQ(copies.count(), 0) << what;
    }
    std::ofstream(folder + "/damaged.vdb", std::ios::binary | std::ios::trunc) << hugeName;
    EXPECT_THROW(getOpenVdbGridsInfo(Io::Path(String::fromUtf8(folder + "/damaged.vdb"))), OpenVdbException);
    EXPECT_EQ(copies.count(), 0);
}

TEST(OpenVdb, PointsAtTheEdgeOfTheIndexRangeOrNowhereAreOutside) {
    TestGrid edge = scalar("edge", {std::numeric_limits<int>::min(), 0, 0}, {std::numeric_limits<int>::min(), 0, 0});
    const OpenVdbFile file(writeFile("edge.vdb", {edge, scalar("density", {0, 0, 0}, {1, 1, 1})}),
                           {u"edge", u"density"});
    for (const int interpolation : {0, 1, 2}) {
        EXPECT_EQ(file.sampleGrid(0, Pos(-2147483648.f, 0.f, 0.f), interpolation), Rgb::BLACK) << interpolation;
        for (const float far : {1e30f, std::numeric_limits<float>::quiet_NaN()}) {
            EXPECT_EQ(file.sampleGrid(1, Pos(far, 0.f, 0.f), interpolation), Rgb::BLACK) << far << " " << interpolation;
        }
        EXPECT_EQ(file.sampleGrid(1, Pos(0.f), interpolation), Rgb(1.f)) << interpolation;
    }
}

TEST(OpenVdb, RefusesAGridThatHoldsNeitherFloatsNorVectors) {
    TestGrid count = scalar("count", {0, 0, 0}, {1, 1, 1});
    count.kind = TestGrid::INTEGER;
    EXPECT_THROW(OpenVdbFile(writeFile("integers.vdb", {count}), {u"count"}), OpenVdbException);
}

} // namespace
} // namespace Testing
