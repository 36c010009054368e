#include "tests/render/standalone/comparison.h"
#include "tests/support/common/folders.h"

#include <vendors/hairfur.h>
#include <vendors/hairobjects.h>

#include <filesystem>

using testing::Each;
using testing::HasSubstr;
using testing::Not;

namespace Testing {
namespace {

// A sheet that a noise raises into hills under a light from the side, its triangles cut into facets as the plug-in
// cuts them.
TEST_F(Standalone, DisplacementRendersAsThePluginRendersIt) {
    expectSamePicture(R"(
        r.main_passLimit = 16
        r.bg_color = color 30 30 30
        m = TamrixMtl colorDiffuse:(color 200 200 200) texmapDisplace:(Noise size:40) displacementMaximum:30
        Plane length:300 width:300 lengthsegs:4 widthsegs:4 material:m
        TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-200,-100,150] rotation:(eulerAngles 0 -50 0)
        viewport.setCamera (Freecamera pos:[0,-300,160] rotation:(eulerAngles 60 0 0)))");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
}

// Round strands of hair and flat ones, standing in front of a glowing wall, each with its width.
TEST_F(Standalone, HairStrandsRenderAsThePluginRendersThem) {
    Vendors::HairObjects::install();
    for (const char* object : {"StrandHair points:4", "BezierHair segments:3"}) {
        expectSamePicture(std::string(R"(
            r.main_passLimit = 16
            viewport.setCamera (Freecamera pos:[0,-100,10] rotation:(eulerAngles 90 0 0) fov:30)
            Plane length:1e4 width:1e4 pos:[0,500,0] rotation:(eulerAngles 90 0 0) material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
            )") + object + " strands_per_side:2 spacing:10 length:20 width:4 material:(TamrixHairMtl melanin:0.3)");
        EXPECT_THAT(reports(), Each(Not(isWarning(111)))) << object;
    }
}

// A patch of the host's hair grown twice, red to blue and half-clear green to yellow: the strands' own colours and
// values go in tables beside the scene file, which the standalone renderer needs.
TEST_F(Standalone, TheHostsHairRendersAsThePluginRendersIt) {
    Vendors::HairFur::install();
    expectSamePicture(R"(
        r.main_passLimit = 16
        viewport.setCamera (Freecamera pos:[0,-100,10] rotation:(eulerAngles 90 0 0) fov:30)
        Plane length:1e4 width:1e4 pos:[0,500,0] rotation:(eulerAngles 90 0 0) material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
        patch = Plane length:30 width:30 lengthsegs:1 widthsegs:1
        addModifier patch (HairMod strands_per_face:30 segments:4 length:20 root_width:1 tip_width:1 root_color:(color 255 0 0) tip_color:(color 0 0 255))
        addModifier patch (HairMod strands_per_face:30 segments:4 length:12 root_width:1 tip_width:1 root_color:(color 0 255 0) tip_color:(color 255 255 0) opacity:0.5))");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".csv") {
            tables.push_back(entry.path());
        }
    }
    ASSERT_FALSE(tables.empty());
    std::filesystem::remove(tables.front());
    const CommandResult refused = runCommand(standaloneRenderer() + " " + shellWord(folder + "/scene.scn") + " 2>&1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.output, HasSubstr("the data file " + tables.front().filename().string() + " cannot be read"));
}

// A Mandelbulb and a fractal of a noise's density, each with its own numbers, under a light from the side.
TEST_F(Standalone, VolumeFractalsRenderAsThePluginRendersThem) {
    for (const char* fractal : {"TFractal iterationSteps:6 mandelbulbFormulaPower:6 raymarchingSteps:200",
                                "TFractal fractalType:2 valueAdaptivity:2 texmap:(Noise size:1)"}) {
        expectSamePicture(std::string(R"(
            r.main_passLimit = 16
            r.bg_color = color 60 60 60
            TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-200,-100,150] rotation:(eulerAngles 0 -50 0)
            viewport.setCamera (Freecamera pos:[0,-4,0] rotation:(eulerAngles 90 0 0) fov:45)
            f = )") + fractal +
                          " material:(TamrixMtl colorDiffuse:(color 200 120 60))");
        EXPECT_THAT(reports(), Each(Not(isWarning(111)))) << fractal;
        script("delete f");
    }
}

TEST_F(Standalone, VolumeFractalsAtFaultAreRefused) {
    script(
        "TFractal fractalType:2 iterationSteps:6 texmap:(Noise size:1); viewport.setCamera (Freecamera pos:[0,0,5])");
    ASSERT_EQ(exportAndRun().status, 0);
    const std::string text = readRealFile(folder + "/scene.scn");
    expectRefused(text, {
                            {"iterationSteps=\"6\"", "iterationSteps=\"0\"", "iterationSteps must lie from 1 to 200"},
                            {"fractalType=\"2\"", "fractalType=\"3\"", "fractalType must lie from 0 to 2"},
                            {"boxS=\"2\"", "boxS=\"nan\"", "boxS"},
                            {"cells=\"128\"", "cells=\"129\"", "cells must lie from 1 to 128"},
                            {"cells=\"128\"", "cells=\"127\"", "2048383 numbers expected, 2097152 found"},
                        });
}

// What the file says of displacement and strands is checked before anything renders.
TEST_F(Standalone, DisplacementAndStrandsAtFaultAreRefused) {
    Vendors::HairObjects::install();
    script(R"(
        m = TamrixMtl texmapDisplace:(Noise size:40) displacementMaximum:30
        Plane length:100 width:100 lengthsegs:1 widthsegs:1 material:m
        StrandHair points:4 strands_per_side:1 length:20 width:4 material:(TamrixHairMtl())
        viewport.setCamera (Freecamera pos:[0,0,150]))");
    ASSERT_EQ(exportAndRun().status, 0);
    const std::string text = readRealFile(folder + "/scene.scn");
    expectRefused(
        text,
        {
            {"<displaced>0 0</displaced>", "<displaced>0 1</displaced>", "triangle 1 names displacement 1 of 1"},
            {"<displaced>0 0</displaced>", "<displaced>0</displaced>", "2 triangles, but 1 displacement numbers"},
            {"<displaced>0 0</displaced>", "", "displacement is given, but not which triangles it displaces"},
            {"maximum=\"30\"", "maximum=\"inf\"", "the displacement's heights must be finite"},
            {"<strands>0 -1 -1 0 0 0 3 0 ", "<strands>0 -1 -1 0 0 0 3 900 ", "strand 0 names control points from 900"},
            {"<strands>0 -1 -1 0 0 0 3 0 1", "<strands>0 -1 -1 0 0 0 3 0 2", "strand 0 must be flat (1) or round (0)"},
            {"<strands>0 -1 -1 0 0 0 3 0 1 4", "<strands>0 -1 -1 0 0 0 3 0 1 9", "strand 0 has 9 map index bases"},
            {"0 1 2 3</strands>", "0 1 2 7</strands>", "strand 0 names map indices from 7 of"},
            {"0 1 2 3</strands>", "0 1 2</strands>", "strand 0 has 4 map index bases, where 3 numbers are left"},
            {"<radii>2 ", "<radii>-1 ", "radius 0 is not a finite number of at least 0"},
            {"<radii>2 ", "<radii>", "10 numbers expected, 9 found"},
        });
}

} // namespace
} // namespace Testing
