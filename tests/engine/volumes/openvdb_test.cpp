#include "tests/support/common/folders.h"
#include "tests/support/vdb/testgrids.h"

#include <engine/openvdb.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
            EXPECT_TRUE(error.getMessage().startsWith(u"Unable to read OpenVDB file '" + path.shownStr() + u"': "))
                << what << ": " << error.what();
        }
        EXPECT_EQ(token.getCachedGridCount(), 0) << what;
        EXPECT_EQ(copies.count(), 0) << what;
    }
    std::ofstream(folder + "/damaged.vdb", std::ios::binary | std::ios::trunc) << hugeName;
    EXPECT_THROW(getOpenVdbGridsInfo(Io::Path(String::fromUtf8(folder + "/damaged.vdb"))), OpenVdbException);
    EXPECT_EQ(copies.count(), 0);
}

/// The reader processes that the process started and that have not ended.
std::vector<pid_t> readersOf(const pid_t parent) {
    std::vector<pid_t> result;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream in(entry.path() / "stat");
        const std::string stat{std::istreambuf_iterator<char>(in), {}};
        const std::size_t open = stat.find('(');
        const std::size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 > stat.size()) {
            continue;
        }
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        pid_t parentOfIt = 0;
        rest >> state >> parentOfIt;
        // The kernel keeps 15 characters of a program's name.
        if (stat.substr(open + 1, close - open - 1) == "tamrix-vdb-read" && parentOfIt == parent && state != 'Z') {
            result.push_back(std::stoi(name));
        }
    }
    return result;
}

/// Waits for a reader of the parent to start and stops it where it is; 0 when none came within ten seconds.
pid_t stopReaderOf(const pid_t parent) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        const std::vector<pid_t> readers = readersOf(parent);
        if (!readers.empty() && kill(readers[0], SIGSTOP) == 0) {
            return readers[0];
        }
    }
    return 0;
}

/// A file whose reader lives long enough to be caught.
Io::Path writeLargeFile() {
    return writeFile("large.vdb", {scalar("density", {0, 0, 0}, {127, 127, 127}, 0.5f)});
}

TEST(OpenVdb, AReaderThatDoesNotEndIsEndedByTheClockAndTheFileRefused) {
    const Io::Path path = writeLargeFile();
    // Loaded again and again, so that a reader quicker than the search for it is followed by another.
    std::atomic<bool> searching = true;
    auto loading = std::async(std::launch::async, [&path, &searching]() -> std::string {
        while (searching) {
            try {
                const OpenVdbFile file(path, {u"density"});
            } catch (const OpenVdbException& error) {
                return error.what();
            }
        }
        return "read";
    });
    const pid_t reader = stopReaderOf(getpid());
    searching = false;
    ASSERT_NE(reader, 0);
    if (loading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        kill(reader, SIGKILL);
        FAIL() << "a reader that does not end holds the file's load";
    }
    const std::string message = loading.get();
    EXPECT_EQ(message.rfind("Unable to read OpenVDB file '", 0), 0u) << message;
    EXPECT_NE(message.find("did not end within 10 seconds"), std::string::npos) << message;
    EXPECT_TRUE(readersOf(getpid()).empty());
}

TEST(OpenVdb, TheReaderEndsWithTheProcessThatAskedForIt) {
    const Io::Path path = writeLargeFile();
    // The process asks again and again, so that a reader quicker than the search for it is followed by another.
    pid_t reader = 0;
    for (int attempt = 0; attempt < 20 && reader == 0; ++attempt) {
        const pid_t asking = fork();
        if (asking == 0) {
            for (;;) {
                try {
                    getOpenVdbGridsInfo(path);
                } catch (...) {
                }
            }
        }
        ASSERT_GT(asking, 0);
        reader = stopReaderOf(asking);
        kill(asking, SIGKILL);
        waitpid(asking, nullptr, 0);
    }
    ASSERT_NE(reader, 0);
    bool ended = false;
    for (int wait = 0; wait < 500 && !ended; ++wait) {
        std::ifstream in("/proc/" + std::to_string(reader) + "/stat");
        const std::string stat{std::istreambuf_iterator<char>(in), {}};
        const std::size_t close = stat.rfind(')');
        ended = close == std::string::npos || stat.substr(close + 2, 1) == "Z";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        kill(reader, SIGKILL);
    }
    EXPECT_TRUE(ended) << "the reader outlived the process that started it";
}

TEST(OpenVdb, AReaderThatCannotWriteItsWholeCopyRefusesTheFile) {
    const Io::Path path = writeFile("cloud.vdb", {scalar("density", {0, 0, 0}, {40, 40, 40}, 2.f)});
    // The reader inherits both: its writes beyond 64 KiB fail rather than end it.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const rlimit small{64 << 10, previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    std::string message = "read";
    try {
        const OpenVdbFile file(path, {u"density"});
    } catch (const OpenVdbException& error) {
        message = error.what();
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(message, "Unable to read OpenVDB file '" + path.shownStr().toStdString() +
                           "': its copy cannot be written: File too large");
}

TEST(OpenVdb, ReadsWithoutATemporaryFolder) {
    const Io::Path path = writeFile("cloud.vdb", {scalar("density", {0, 0, 0}, {3, 3, 3}, 2.f)});
    const ScratchCopies copies;
    const std::string folder = newScratchFolder();
    const std::string readOnly = folder + "/read-only";
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const std::string& temporary : {folder + "/missing", readOnly}) {
        setenv("TMPDIR", temporary.c_str(), 1);
        try {
            EXPECT_EQ(getOpenVdbGridsInfo(path).size(), 1) << temporary;
            const OpenVdbFile file(path, {u"density"});
            EXPECT_EQ(file.sampleGrid(0, Pos(1.f), OpenVdbFile::InterpolationType::NONE), Rgb(2.f)) << temporary;
        } catch (const std::exception& error) {
            ADD_FAILURE() << temporary << ": " << error.what();
        }
    }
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
