#include "tamrixmaxshared/contract/volumegrid.h"
#include "tests/render/standalone/comparison.h"
#include "tests/support/common/folders.h"
#include "tests/support/vdb/testgrids.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/viewportdriver.h>
#include <vendors/fumefx.h>
#include <vendors/phoenixfd.h>
#include <windows/paths.h>

#include <cmath>
#include <filesystem>

using Tamrix::Rgb;
using testing::Each;
using testing::Not;

namespace Testing {
namespace {

const std::string SIMULATOR = R"(
    r.main_passLimit = 16
    viewport.setCamera (Freecamera pos:[0,0,150] fov:30)
    Plane length:1e4 width:1e4 pos:[0,0,-100] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
    fire = PhoenixFDFire grid_resolution:25 cell_size:1.6 pos:[0,0,-20] smoke_source:0 temperature:2 smoke_density:0.3
)";

// A fog that fills the space between the objects, which the lamp's light scatters in, and a glowing ball within.
TEST_F(Standalone, TheGlobalVolumeMaterialRendersAsThePluginRendersIt) {
    expectSamePicture(
        Stage()
            .maps(
                R"(r.globalVolumeMtl = TamrixVolumeMtl absorptionDist:300 absorptionColor:(color 128 128 128) scatteringColor:(color 230 230 230)
                  r.globalVolumeMtl_use = true)")
            .objects("Sphere radius:30 pos:[0,0,30] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 "
                     "colorSelfIllum:(color 255 120 40))")
            .background("")
            .script());
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
}

// A simulator's smoke and fire before a glowing wall, sampled into the voxels of its grid.
TEST_F(Standalone, SmokeAndFireOfASimulatorRenderAsThePluginRendersThem) {
    Vendors::PhoenixFd::install();
    expectSamePicture(SIMULATOR);
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    // Smoke that scatters the light of a lamp beside it is as bright on the whole, though its noise is its own.
    script("fire.smoke_source = 1\n"
           "TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-150,0,0] rotation:(eulerAngles 0 -90 0)");
    const Rgb plugin = render().mean();
    ASSERT_EQ(exportAndRun().status, 0);
    const Rgb standalone = standalonePicture().mean();
    EXPECT_NEAR(standalone.r, plugin.r, 0.01f * plugin.r);
    EXPECT_NEAR(standalone.b, plugin.b, 0.01f * plugin.b);
}

// A simulator that crosses the view while the shutter is open: its smoke and fire are blurred along its way, as the
// grid's transform over the shutter moves them.
TEST_F(Standalone, AMovingSimulatorIsBlurredAsThePluginBlursIt) {
    Vendors::PhoenixFd::install();
    expectSamePicture(SIMULATOR + R"(
        r.mb_useGeometry = true; r.camera_shutterSpeed = 30
        animate on (at time -1 fire.pos = [-30,0,-20]; at time 1 fire.pos = [30,0,-20]))");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
    const std::vector<FileFault> faults = {
        {"<sample>1.25 0 0 43.75 ", "<sample>0 0 0 43.75 ", "the transform has no inverse"},
    };
    expectRefused(readRealFile(folder + "/scene.scn"), faults);
}

// A simulation's fire over a white floor under a grey sky: the camera sees its voxels unfaded, the floor lit by
// them faded.
TEST_F(Standalone, ASimulationsFireRendersAsThePluginRendersIt) {
    Vendors::FumeFx::install();
    std::error_code ignored;
    std::filesystem::remove_all(WindowsStandin::realPath(u"C:\\sim"), ignored);
    script(R"(
        r.main_passLimit = 64
        r.bg_color = color 60 60 60
        viewport.setCamera (Freecamera pos:[0,-120,80] rotation:(eulerAngles 55 0 0) fov:40)
        Plane length:400 width:400 pos:[0,0,-21] material:(TamrixMtl colorDiffuse:(color 200 200 200))
        fume = FumeFX grid_size:20 voxel_size:2 smoke_radius:15 output_path:"C:\\sim\\ball_.fxd" pos:[0,0,-20]
        fume.smoke_color = color 0 0 0; fume.smoke_opacity = 0.2; fume.fire_intensity = 8; fume.emission_fade = 0.03)");
    ASSERT_EQ(script("FumeFXCache.simulate fume 0 0"), "true");
    expectSamePicture("");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
}

/// A volume grid of a file, a ball of smoke that thins out towards its rim and glows faintly, before a glowing wall.
class VolumeGridFile : public Standalone {
protected:
    /// Its grids of so many cells along each side, 48 units wide, with the velocities of a flow along x of so many
    /// cells a frame where it flows, and the script that shows them.
    std::string createBall(const int cells, const float flow = 0.f) {
        const float middle = float(cells - 1) / 2.f;
        TestSupport::TestGrid density;
        density.first = {0, 0, 0};
        density.last = {cells - 1, cells - 1, cells - 1};
        density.voxelSize = 48.0 / cells;
        density.origin = {density.voxelSize / 2.0 - 24.0, density.voxelSize / 2.0 - 24.0,
                          density.voxelSize / 2.0 - 24.0};
        density.field = [=](const int x, const int y, const int z) {
            const float r = std::hypot(float(x) - middle, float(y) - middle, float(z) - middle) / (float(cells) / 2.f);
            return std::max(0.f, 0.15f * (1.f - r));
        };
        TestSupport::TestGrid heat = density;
        heat.name = "heat";
        heat.field = [&](const int x, const int y, const int z) { return 2.f * density.field(x, y, z); };
        std::vector<TestSupport::TestGrid> grids = {density, heat};
        if (flow != 0.f) {
            TestSupport::TestGrid velocity = density;
            velocity.name = "vel";
            velocity.kind = TestSupport::TestGrid::VECTOR;
            velocity.field = nullptr;
            velocity.value = Rgb(flow, 0.f, 0.f);
            grids.push_back(velocity);
        }
        TestSupport::writeTestVdb(folder + "/ball.vdb", grids);

        script(R"(
            r.main_passLimit = 16
            viewport.setCamera (Freecamera pos:[0,0,150] fov:40)
            Plane length:1e4 width:1e4 pos:[0,0,-100] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1))");
        // Made with the mouse as a user makes it: only then does it load its files.
        ViewExp& view = ip->GetActiveViewExp();
        HostStandin::MouseCreation creation(view, GEOMOBJECT_CLASS_ID, Tamrix::VOLUME_GRID_CLASS_ID);
        creation.point(HostStandin::pixelOf(view, {0.f, 0.f, 0.f}));
        creation.move(HostStandin::pixelOf(view, {10.f, 0.f, 0.f}));
        creation.point(HostStandin::pixelOf(view, {10.f, 0.f, 0.f}));
        creation.node()->SetName(u"Ball");
        return "g = getNodeByName \"Ball\"; g.flipFrame = false\n"
               "g.filePaths = #(\"" +
               folder +
               "/ball.vdb\"); g.fileFrames = #(0)\n"
               "g.absorptionChannel = 1; g.emissionChannel = 2; g.stepSize = 1.5\n"
               "g.absorptionChannelMappingOn = false\n";
    }
};

// In the voxels of the file.
TEST_F(VolumeGridFile, AVolumeGridRendersAsThePluginRendersIt) {
    expectSamePicture(createBall(24));
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
}

// A grid whose smoke flows along its velocities while the shutter is open, blurred as the plug-in blurs it from grids
// that the file keeps at times of the shutter.
TEST_F(VolumeGridFile, AFlowingVolumeGridIsBlurredAsThePluginBlursIt) {
    expectSamePicture(createBall(12, 10.f) + "g.motionBlurMode = 2; g.motionBlurVelocityChannel = 0\n"
                                             "r.mb_useGeometry = true; r.camera_shutterSpeed = 30");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
    EXPECT_THAT(reports(), Each(Not(isWarning(71))));
    const std::string text = readRealFile(folder + "/scene.scn");
    EXPECT_THAT(text, testing::HasSubstr(" times=\"0 0.1 0.2 "));
    const std::vector<FileFault> faults = {
        {" times=\"0 0.1 ", " times=\"0 0.1 0.05 ", "shutter times, rising from 0 to 1"},
        {" times=\"0 0.1 ", " times=\"-0.1 0.1 ", "shutter times, rising from 0 to 1"},
        {" times=\"0 0.1 ", " times=\"0 0.05 0.1 ", "497664 numbers expected, 456192 found"},
    };
    expectRefused(text, faults);
}

// The voxels of a file are checked, and a grid larger than a reader can hold is refused before it is filled.
TEST_F(Standalone, VoxelMediaAtFaultAreRefused) {
    Vendors::PhoenixFd::install();
    script(SIMULATOR);
    ASSERT_EQ(exportAndRun().status, 0);
    const std::string text = readRealFile(folder + "/scene.scn");
    expectRefused(text,
                  {
                      {"resolution=\"50 50 50\"", "resolution=\"50 50 49\"", "367500 numbers expected, 375000 found"},
                      {"resolution=\"50 50 50\"", "resolution=\"4096 4096 4096\"", "of at most 16777216 voxels"},
                      {"resolution=\"50 50 50\"", "resolution=\"50 50\"", "three whole numbers of at least 1"},
                      {"step=\"2\"", "step=\"0\"", "the step must be a finite number above 0"},
                      {"<worldToGrid>", "<worldToGrid>0 ", "12 numbers expected, 13 found"},
                  });
}

} // namespace
} // namespace Testing
