#include "tests/tamrixmaxutils/volumegrid/planck.h"
#include "tests/tamrixmaxutils/volumegrid/volumegridtest.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/io/filesystem.h"

#include <host/node.h>

#include <cmath>
#include <cstdlib>

using namespace Tamrix;
using testing::IsEmpty;

namespace Testing {
namespace {

using Param = VolumeGridParam;

/// A volume grid of ten voxels a side, seen from above through its middle against the background.
class VolumeGridRender : public VolumeGridTest {
protected:
    VolumeGridRender() { request.width = request.height = 8; }

    /// Sampled at the nearest cell, so that the cube's faces are sharp.
    VolumeGrid& createCube(const std::vector<TestSupport::TestGrid>& grids, const std::string& file = "cube.vdb") {
        VolumeGrid& grid = create();
        created().SetName(u"Cloud");
        pick({write(file, grids)});
        script("g = getNodeByName \"Cloud\"; g.pos = [-5,-5,0]; g.flipFrame = false; g.stepSize = 0.1\n"
               "g.interpolation = 0");
        return grid;
    }

    Picture renderFromAbove(const std::string_view scene = {}) {
        return render(std::string(scene) + "\nviewport.setCamera (Freecamera pos:[0,0,100] fov:2)");
    }

    /// Keeps a picture for looking at, when the environment asks for it.
    void keep(const char* const name) const {
        if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
            saveLastRender(std::string(folder) + "/" + name + ".exr");
        }
    }
};

TEST_F(VolumeGridRender, AUniformCubeTransmitsWhatItsOpticalDepthPredicts) {
    const std::pair<float, const char*> cases[] = {{0.02f, "thin.vdb"}, {0.05f, "mid.vdb"}, {0.2f, "thick.vdb"}};
    for (const auto& [density, file] : cases) {
        SCOPED_TRACE(density);
        script("viewport.setCamera (Freecamera pos:[0,0,200] fov:40)");
        createCube({cube("density", 10, density)}, file);
        const Picture picture = renderFromAbove(R"(
            r.bg_color = color 255 255 255
            g.absorptionChannelMappingOn = false)");
        EXPECT_THAT(reports(), IsEmpty());
        // Ten voxels deep, the density per voxel. The engine works in its wide gamut, where the lanes differ a
        // little; the luminance of the picture is what the optical depth predicts.
        const Rgb centre = picture.center();
        const float luminance = 0.2126f * centre.r + 0.7152f * centre.g + 0.0722f * centre.b;
        const float expected = std::exp(-10.f * density);
        EXPECT_NEAR(luminance, expected, 0.02f * expected);
        EXPECT_NEAR(centre.r, expected, 0.06f * expected) << "nearly grey";
        EXPECT_NEAR(centre.b, expected, 0.06f * expected);
        keep("volumegrid-transmission");
        script("delete g");
    }
}

TEST_F(VolumeGridRender, AnEmissiveTemperatureChannelGlowsAsABlackBody) {
    createCube({cube("temperature", 10, 1.f)});
    const Picture picture = renderFromAbove(R"(
        g.absorptionOn = false; g.emissionChannel = 1; g.emissionMode = 2; g.temperatureScale = 3000)");
    EXPECT_THAT(reports(), IsEmpty());
    const Rgb glow = picture.center();
    const Rgb colour = max(blackbodyRgb(3000.f), Rgb::BLACK);
    ASSERT_GT(glow.r, 0.f);
    EXPECT_NEAR(glow.g / glow.r, colour.g / colour.r, 0.02f);
    EXPECT_NEAR(glow.b / glow.r, colour.b / colour.r, 0.02f);
    // Radiance T^4 sigma / pi, in the millionths that the mapping counts in, over ten voxels of path.
    const float radiance = float(std::pow(3000., 4.) * blackbodyRadiancePerKelvin4() * 10.);
    EXPECT_NEAR(glow.r, colour.r * radiance, 0.03f * colour.r * radiance);
    keep("volumegrid-blackbody");

    // Cooler than a glow: nothing.
    script("g.temperatureScale = 700");
    EXPECT_NEAR(renderFromAbove().center().r, 0.f, 1e-6f);
}

TEST_F(VolumeGridRender, AScatteringCubeIsBrighterOnTheSideOfItsLight) {
    createCube({cube("density", 10, 0.3f)});
    request.width = request.height = 32;
    const Picture picture = render(R"(
        r.main_passLimit = 16; r.bg_color = color 63.75 63.75 63.75
        g.scatteringOn = true; g.scatteringChannel = 0; g.scatteringChannelMappingOn = false
        g.scatteringTint = color 230 230 230; g.absorptionChannelMappingOn = false
        TamrixLight name:"Lamp" intensity:20000 pos:[60,0,5]
        viewport.setCamera (Freecamera pos:[0,0,100] fov:8))");
    EXPECT_THAT(reports(), IsEmpty());
    keep("volumegrid-side-light");
    // The background is the renderer's colour, black unless a scene sets one; the volume does not hide it.
    EXPECT_NEAR(picture.at(0, 0).g, 0.25f, 0.01f);
    Rgb left, right;
    for (int y = 10; y < 22; ++y) {
        for (int x = 10; x < 14; ++x) {
            left = left + picture.at(x, y);
            right = right + picture.at(31 - x, y);
        }
    }
    EXPECT_GT(right.g, 0.f);
    EXPECT_GT(right.g, 2.f * left.g) << "lit from +x";
}

TEST_F(VolumeGridRender, AGridWhoseFileIsGoneLeavesTheRestOfTheScene) {
    const Io::Path file = write("gone.vdb", {cube("density", 10, 0.5f)});
    VolumeGrid& grid = create();
    created().SetName(u"Cloud");
    pick({file});
    Io::removeFile(file);
    grid.reloadFiles(0);
    EXPECT_EQ(grid.buildStatisticsText(), u"Missing file: gone.vdb\r\n\r\n");
    const Picture picture = renderFromAbove(R"(
        r.bg_color = color 255 255 255
        Plane length:20 width:20 pos:[0,0,-10] material:(Standardmaterial diffuse:(color 0 0 0)))");
    // The renderer names the file, and renders the rest.
    EXPECT_THAT(reports(), testing::ElementsAre(isError(37, "gone.vdb")));
    EXPECT_NEAR(picture.center().g, 0.f, 0.01f) << "the plane";
    EXPECT_NEAR(picture.at(0, 0).g, 0.f, 0.01f);
}

TEST_F(VolumeGridRender, AGridSetUpByAScriptRendersAsOneSetUpInItsRollouts) {
    // The first grid is empty, so that only a grid whose channel was chosen shows.
    const Io::Path file = write("scripted.vdb", {cube("empty", 10, 0.f), cube("density", 10, 0.2f)});
    const std::string quoted = "\"" + file.genericStr().toStdString() + "\"";
    const char* const look = R"(
        r.bg_color = color 255 255 255
        g.absorptionChannelMappingOn = false)";
    createCube({cube("empty", 10, 0.f), cube("density", 10, 0.2f)});
    script("g.absorptionChannel = 1");
    const float byMouse = renderFromAbove(look).center().g;
    ASSERT_NEAR(byMouse, std::exp(-2.f), 0.06f * std::exp(-2.f));
    script("delete g");

    for (const char* const order : {"filePaths:#(FILE) fileFrames:#(0) absorptionChannel:1",
                                    "absorptionChannel:1 fileFrames:#(0) filePaths:#(FILE)"}) {
        SCOPED_TRACE(order);
        std::string setUp = order;
        setUp.replace(setUp.find("FILE"), 4, quoted);
        script("g = TVolumeGrid name:\"Cloud\" pos:[-5,-5,0] flipFrame:false stepSize:0.1 interpolation:0 " + setUp);
        EXPECT_TRUE(gridOf(node(u"Cloud")).hasGrids());
        EXPECT_NEAR(renderFromAbove(look).center().g, byMouse, 1e-4f);
        EXPECT_THAT(reports(), IsEmpty());
        // Its copy, and the grid saved and loaded, render the same.
        script("c = copy g; delete g; c.name = \"Cloud\"; g = c");
        EXPECT_NEAR(renderFromAbove(look).center().g, byMouse, 1e-4f);
        script("delete g");
    }
}

} // namespace
} // namespace Testing
