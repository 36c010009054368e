// A volume grid of 512 cells a side, from the renderer's Open to the end of its first pass, against OpenVDB reading the
// same file itself and a plain march through it, in a process of its own.

#include "benchmarks/budget.h"
#include "benchmarks/ownprocess.h"
#include "benchmarks/session.h"
#include "tests/support/common/folders.h"
#include "tests/support/vdb/testgrids.h"

#include "tamrixmaxshared/contract/volumegrid.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/object.h>
#include <host/viewportdriver.h>

#include <benchmark/benchmark.h>

// OpenVDB's templates keep statics that its library shares with whoever instantiates them, so they must stay
// visible.
#pragma GCC visibility push(default)
#include <openvdb/io/File.h>
#include <openvdb/openvdb.h>
#include <openvdb/tools/Interpolation.h>
#pragma GCC visibility pop

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Bench {

namespace {

constexpr int SIDE = 512;
constexpr int PICTURE_SIZE = 64;

/// A ball of smoke that thins out towards the grid's faces, so that every cell holds its own value.
float densityAt(const int x, const int y, const int z) {
    const float u = float(x) / SIDE - 0.5f, v = float(y) / SIDE - 0.5f, w = float(z) / SIDE - 0.5f;
    return std::max(0.f, 0.02f * (1.f - 3.f * (u * u + v * v + w * w)));
}

/// Where the file lies, for the floor's process.
constexpr const char* FILE_VARIABLE = "TAMRIX_BENCH_VOLUME_FILE";

/// OpenVDB reads the grid itself, and one ray for each pixel marches down through it a voxel at a time, sampling the
/// nearest cell as the engine samples.
double readAndMarch() {
    const char* const file = std::getenv(FILE_VARIABLE);
    if (!file) {
        throw std::runtime_error("The volume's floor has no file to read");
    }
    return secondsOf([file] {
        openvdb::initialize();
        openvdb::io::File vdb(file);
        vdb.open(false);
        const openvdb::FloatGrid::Ptr grid = openvdb::gridPtrCast<openvdb::FloatGrid>(vdb.readGrid("density"));
        vdb.close();
        const openvdb::tools::GridSampler<openvdb::FloatTree, openvdb::tools::PointSampler> sampler(grid->tree(),
                                                                                                    grid->transform());
        double total = 0.0;
        for (int py = 0; py < PICTURE_SIZE; ++py) {
            for (int px = 0; px < PICTURE_SIZE; ++px) {
                const double x = (double(px) + 0.5) * SIDE / PICTURE_SIZE;
                const double y = (double(py) + 0.5) * SIDE / PICTURE_SIZE;
                double depth = 0.0;
                for (int z = SIDE - 1; z >= 0; --z) {
                    depth += sampler.wsSample(openvdb::Vec3d(x, y, double(z)));
                }
                total += std::exp(-depth);
            }
        }
        benchmark::DoNotOptimize(total);
    });
}

const std::string FLOOR_PROCESS = [] {
    const std::string name = "volume: the floor";
    registerProcessTrial(name, readAndMarch);
    return name;
}();

/// The file that an earlier scene of this process, or of the process that started this one, wrote; else a new one.
std::string smokeFile() {
    if (const char* const written = std::getenv(FILE_VARIABLE)) {
        return written;
    }
    const std::string file = Testing::newScratchFolder() + "/smoke.vdb";
    TestSupport::TestGrid density;
    density.last = {SIDE - 1, SIDE - 1, SIDE - 1};
    density.field = densityAt;
    TestSupport::writeTestVdb(file, {density});
    setenv(FILE_VARIABLE, file.c_str(), 1);
    return file;
}

struct SmokeScene {
    SmokeScene() : file(smokeFile()) {

        ViewExp& view = GetCOREInterface()->GetActiveViewExp();
        session.script("viewport.setCamera (Freecamera pos:[0,0,2000] fov:40)");
        HostStandin::MouseCreation creation(view, GEOMOBJECT_CLASS_ID, Tamrix::VOLUME_GRID_CLASS_ID);
        creation.point(HostStandin::pixelOf(view, {0.f, 0.f, 0.f}));
        creation.move(HostStandin::pixelOf(view, {10.f, 0.f, 0.f}));
        creation.point(HostStandin::pixelOf(view, {10.f, 0.f, 0.f}));
        creation.node()->SetName(u"Smoke");
        session.script(R"(
            r.bg_color = color 255 255 255
            g = getNodeByName "Smoke"; g.pos = [-256,-256,-256]; g.flipFrame = false; g.interpolation = 0
            g.absorptionChannelMappingOn = false; g.filePaths = #(")" +
                       file + R"("); g.fileFrames = #(0)
            g.absorptionChannel = 1; g.emissionOn = false
            viewport.setCamera (Freecamera pos:[0,0,2000] fov:15))");
    }

    /// From nothing in memory: the object's reload lets go of the grids that the last render kept.
    double render() {
        session.script("g.fileFrames = #(0)");
        return session.secondsToRender();
    }

    const std::string file;
    Session session{PICTURE_SIZE, PICTURE_SIZE};
};

/// Our render in a process of its own, as the floor's is: what the rows before this one left in the bench's heap is
/// not the volume's. The scene is made first, so that only the render counts.
const std::string OUR_PROCESS = [] {
    const std::string name = "volume: ours";
    registerProcessTrial(name, [] {
        SmokeScene scene;
        forgetPeakMemory();
        return scene.render();
    });
    return name;
}();

const Registered BUDGET(
    {"volume: a grid of 512 cubed, first pixel against OpenVDB's read and a plain march in a process of its own", 1.5,
     [] {
         const auto scene = std::make_shared<SmokeScene>();
         return Trials{[scene] { return scene->render(); }, [] { return runInOwnProcess(FLOOR_PROCESS).seconds; }};
     },
     5, MemoryBudget{.floorProcess = FLOOR_PROCESS, .ourProcess = OUR_PROCESS, .ratio = 2.0}});

} // namespace

} // namespace Bench
