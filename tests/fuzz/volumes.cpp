#include "tests/fuzz/volumes.h"

#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/wholefile.h"
#include "tests/support/common/folders.h"
#include "tests/support/vdb/testgrids.h"

#include <engine/conf.h>
#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/library.h>
#include <engine/logger.h>
#include <engine/openvdb.h>
#include <engine/renderstate.h>
#include <engine/settings.h>
#include <host/interface.h>
#include <host/renderdriver.h>
#include <host/scriptsession.h>
#include <vendors/fumefx.h>
#include <windows/paths.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
namespace Tamrix::Fuzz {

namespace {

/// The side of the pictures that the render states are of.
constexpr int STATE_SIZE = 8;
const char16_t* const CACHE_FILE = u"C:\\fuzz\\ball_0000.fxd";

void writeScratch(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

/// A scene of a FumeFX ball in front of a glowing wall, seen by a camera, whose cache is read at each render.
void buildFumeFxScene() {
    Vendors::FumeFx::install();
    Io::createDirs(Io::Path(String(u"C:\\fuzz")));
    HostStandin::ScriptSession().run(R"(
        resetMaxFile()
        renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 1
        viewport.setCamera (Freecamera pos:[0,0,150] fov:30)
        Plane length:1e4 width:1e4 pos:[0,0,-100] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
        FumeFX name:"Fume" grid_size:6 voxel_size:5 smoke_radius:15 output_path:"C:\\fuzz\\ball_.fxd" pos:[0,0,-20])");
}

/// An engine of its own, whose frame buffer has the seeds' size.
IFrameBuffer& stateFrameBuffer() {
    static const SharedPtr<ICore> core =
        Library::createCore(u"Fuzz", makeShared<MemorySettings>(), makeShared<DiscardingLogger>());
    core->getFrameBuffer().setSize(Pixel(STATE_SIZE, STATE_SIZE));
    return core->getFrameBuffer();
}

} // namespace

void renderFumeFxCache(const std::string& bytes, const fs::path&) {
    // Another target may have reset the scene in between.
    if (!GetCOREInterface()->GetINodeByName(u"Fume")) {
        buildFumeFxScene();
    }
    Io::writeBinaryFile(Io::Path(String(CACHE_FILE)),
                        ArrayView<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    HostStandin::render({.width = 8, .height = 8});
}

void readVdb(const std::string& bytes, const fs::path&) {
    static const fs::path file = fs::path(Testing::newScratchFolder()) / "fuzzed.vdb";
    writeScratch(file, bytes);
    const Io::Path path(String::fromUtf8(file.string()));
    Stack<String> names;
    for (const OpenVdbGridInfo& grid : getOpenVdbGridsInfo(path)) {
        names.push(grid.name);
    }
    const OpenVdbFile grids(path, names);
    const OpenVdbGridInfo::Geometry geometry = computeCombinedGridGeometry(grids.getLoadedGrids().view());
    for (int i = 0; i < names.size(); ++i) {
        grids.getMaxValue(i);
        if (!geometry.isEmpty()) {
            for (const auto interpolation :
                 {OpenVdbFile::InterpolationType::NONE, OpenVdbFile::InterpolationType::LINEAR,
                  OpenVdbFile::InterpolationType::QUADRATIC}) {
                grids.sampleGrid(i, geometry.minimum + (geometry.maximum - geometry.minimum) * 0.5f, interpolation);
            }
        }
    }
}

void readRenderState(const std::string& bytes, const fs::path&) {
    static const fs::path file = fs::path(Testing::newScratchFolder()) / "fuzzed.txr";
    writeScratch(file, bytes);
    loadRenderState(stateFrameBuffer(), Io::Path(String::fromUtf8(file.string())));
}

void writeVolumeSeeds(const fs::path& corpus) {
    for (const char* target : {"fumefx", "vdb", "txr"}) {
        fs::create_directories(corpus / target);
    }
    buildFumeFxScene();
    if (!Vendors::FumeFx::simulate(GetCOREInterface()->GetINodeByName(u"Fume"), 0, 0)) {
        std::fprintf(stderr, "The FumeFX seed cannot be simulated\n");
    }
    fs::copy_file(WindowsStandin::realPath(CACHE_FILE), corpus / "fumefx" / "ball.fxd",
                  fs::copy_options::overwrite_existing);

    TestSupport::TestGrid density;
    density.last = {3, 3, 3};
    density.field = [](const int x, const int y, const int z) { return float(x + y + z) / 9.f; };
    TestSupport::TestGrid velocity;
    velocity.name = "vel";
    velocity.kind = TestSupport::TestGrid::VECTOR;
    velocity.last = {1, 1, 1};
    TestSupport::writeTestVdb((corpus / "vdb" / "grids.vdb").string(), {density, velocity});

    if (!saveRenderState(stateFrameBuffer(), Io::Path(String::fromUtf8((corpus / "txr" / "state.txr").string())))) {
        std::fprintf(stderr, "The render-state seed cannot be written\n");
    }
    std::printf("volume seeds written to %s\n", corpus.c_str());
}

} // namespace Tamrix::Fuzz
