#include "tests/render/standalone/comparison.h"

#include "tamrixlib/platform/registry.h"
#include "tamrixmax/maxapi/sceneexport.h"
#include "tamrixmaxshared/contract/uvwrandomizertex.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/support/render/iesfiles.h"
#include "tests/support/render/rendertest.h"

#include <engine/framebuffer.h>
#include <host/interface.h>
#include <host/light.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <windows/paths.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

using testing::Contains;
using testing::Each;
using testing::Not;

namespace Testing {
namespace {

using Tamrix::Rgb;

// A plane with a bitmap and a ball with the host's checker, under an area light and a sky.
TEST_F(Standalone, AnExportedSceneRendersAsThePluginRendersIt) {
    expectSamePicture(Stage()
                          .maps(R"(r.bg_texmap = TamrixSky intensityMultiplier:0.02
                                  c = Checker color1:(color 200 40 40) color2:(color 40 40 200)
                                  c.coords.U_Tiling = 4; c.coords.V_Tiling = 4)")
                          .ground("material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:tiles))")
                          .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl texmapDiffuse:c)")
                          .lights("TamrixLight shape:1 width:80 height:80 intensity:20 pos:[0,0,200]")
                          .background("")
                          .script());

    // The ball shows both colours of the checker, and not a solid stand-in.
    const Picture standalone = standalonePicture();
    EXPECT_GE(countPixels(standalone, 19, 30, 15, 26, [](const Rgb& p) { return p.r > 1.5f * p.b; }), 10);
    EXPECT_GE(countPixels(standalone, 19, 30, 15, 26, [](const Rgb& p) { return p.b > 1.5f * p.r; }), 10);
}

/// Tangent-space normals of checkers: `tilts` to one side and the other along red, `bends` along green.
constexpr const char* NORMAL_CHECKERS = R"(tilts = Checker color1:(color 220 128 200) color2:(color 36 128 200)
    tilts.coords.U_Tiling = 3; tilts.coords.V_Tiling = 3
    bends = Checker color1:(color 128 220 200) color2:(color 128 36 200)
    bends.coords.U_Tiling = 6; bends.coords.V_Tiling = 3)";

/// A scene that the plug-in and the standalone program must render alike, with nothing else to check.
struct Comparison {
    const char* name;
    std::string scene;
};

void PrintTo(const Comparison& comparison, std::ostream* out) {
    *out << comparison.name;
}

const Comparison COMPARISONS[] = {
    // The sky takes the sun's place from the scene, in the plug-in and in the file alike; the ground has the host's
    // radial gradient, and the ball a layer of red over blue.
    {"ASkyUnderALowSun", Stage()
                             .maps(R"(r.camera_exposureEv = -5
                      TamrixSun rotation:(eulerAngles 70 0 30)
                      r.bg_texmap = TamrixSky()
                      layers = TamrixMix mixOperation:6 mixAmount:0.3 colorTop:(color 200 30 30) colorBottom:(color 30 30 200))")
                             .ground("material:(TamrixMtl texmapDiffuse:(Gradient color2Pos:0.3 gradientType:1))")
                             .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl texmapDiffuse:layers)")
                             .lights("")
                             .background("")
                             .camera("Freecamera pos:[0,-300,60] rotation:(eulerAngles 85 0 0)")
                             .script()},
    // The host's falloff towards and away and perpendicular and parallel, seen from the view and along axes of the
    // camera and the world.
    {"TheHostsFalloff",
     Stage()
         .ground("material:(TamrixMtl texmapDiffuse:(Falloff type:0 direction:9))")
         .objects(R"(Sphere radius:30 pos:[-70,0,30] material:(TamrixMtl texmapDiffuse:(Falloff type:1))
                         Sphere radius:30 pos:[70,0,30] material:(TamrixMtl texmapDiffuse:(Falloff type:0 direction:1)))")
         .script()},
    // A coarse ball with edges and corners in world units over a noise, and a plane with fading edges in pixels.
    {"Wires",
     Stage()
         .maps(R"(w = TamrixWire baseMap:(Noise size:10) edgeColor:(color 255 40 40) widthMode:1 edgeWidthWorld:2
                      w.verticesOn = on; w.vertexColor = color 40 40 255; w.vertexWidthWorld = 5; w.allEdges = on
                      floor = TamrixWire baseColor:(color 200 200 200) edgeColor:(color 20 120 20) edgeWidthPixels:1.5 falloff:0.5)")
         .ground("lengthsegs:6 widthsegs:6 material:(TamrixMtl texmapDiffuse:floor)")
         .objects("Sphere radius:40 segs:8 pos:[0,0,40] material:(TamrixMtl texmapDiffuse:w)")
         .script()},
    // What the renderer knows of the point, shown as it is: normals, how squarely the surface faces the eye, and the
    // host's vertex colour of a channel.
    {"DataOfThePoint", Stage()
                           .maps(R"(glow = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0)
                      a = copy glow; a.texmapSelfIllum = TamrixData mode:11
                      b = copy glow; b.texmapSelfIllum = TamrixData mode:13
                      c = copy glow; c.texmapSelfIllum = Vertex_Color map:1)")
                           .ground("material:c")
                           .objects(R"(Sphere radius:30 pos:[-70,0,30] material:a
                         Sphere radius:30 pos:[70,0,30] material:b)")
                           .lights("")
                           .background("")
                           .script()},
    // The ground darkens under and around the ball and the box as the scene hides it, within a distance that a map
    // halves across the plane.
    {"Occlusion",
     Stage()
         .maps(R"(ao = TamrixAO maxDistance:60 colorOccluded:(color 20 20 60) colorUnoccluded:(color 230 230 200)
                      ao.texmapDistance = Gradient(); ao.texmapDistanceOn = true)")
         .ground("material:(TamrixMtl texmapDiffuse:ao)")
         .objects(R"(Sphere radius:40 pos:[-50,0,45] material:(TamrixMtl texmapDiffuse:ao)
                         Box length:50 width:50 height:60 pos:[70,20,0])")
         .script()},
    // Balls of one multi-map by instance, with hue, gamma and tint varied by the same number, and a floor of another
    // that gives each triangle one of a noise and two colours.
    {"MultiMaps", Stage()
                      .maps(R"(balls = TamrixMultiMap mode:2 items:3 seed:3 hueRandom:30 gammaRandom:40 mixAmount:30
                      balls.colors[1] = color 220 40 40; balls.colors[2] = color 40 220 40; balls.colors[3] = color 40 40 220
                      for i = 0 to 5 do Sphere radius:20 pos:[i * 45 - 112,0,20] material:(TamrixMtl texmapDiffuse:balls)
                      floor = TamrixMultiMap mode:0 items:3 seed:5
                      floor.texmaps[2] = Noise size:8; floor.frequency[3] = 3)")
                      .ground("lengthsegs:8 widthsegs:8 material:(TamrixMtl texmapDiffuse:floor)")
                      .script()},
    // A box whose edges a precise rounding bends within a radius that a gradient scales, lit from the side.
    {"RoundedEdges", Stage()
                         .maps(R"(rounded = TamrixRoundEdges radius:12 samples:16
                      rounded.mapRadius = Gradient color1:(color 255 255 255) color2:(color 200 200 200) color3:(color 128 128 128))")
                         .objects("Box length:80 width:80 height:80 rotation:(eulerAngles 0 0 30) material:(TamrixMtl "
                                  "texmapBump:rounded mapamountBump:5)")
                         .lights("TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-100,-150,200]")
                         .camera("Freecamera pos:[0,-300,160] rotation:(eulerAngles 65 0 0)")
                         .script()},
    // Layers scaled and moved before they are added in sRGB, subtracted by a gradient's share and multiplied, each
    // weighed against its base.
    {"MixedLayersWithTheirLevels",
     Stage()
         .maps(
             R"(add = TamrixMix mixOperation:0 mixAmount:0.6 multiplierTop:0.5 offsetTop:-2 scaleBottom:1.5 offfsetBottom:1
                  add.colorTop = color 200 60 30; add.colorBottom = color 30 60 160
                  sub = TamrixMix mixOperation:1 offsetTop:3 colorTop:(color 100 100 100) colorBottom:(color 200 220 60)
                  sub.texmapMix = Gradient()
                  mul = TamrixMix mixOperation:2 mixInSRgb:off multiplierTop:2 colorTop:(color 128 60 60)
                  mul.texmapBottom = Noise size:10)")
         .ground("material:(TamrixMtl texmapDiffuse:add)")
         .objects(R"(Sphere radius:30 pos:[-70,0,30] material:(TamrixMtl texmapDiffuse:sub)
                     Sphere radius:30 pos:[70,0,30] material:(TamrixMtl texmapDiffuse:mul))")
         .script()},
    // Tilts whose red is flipped and then swapped into green on the ground, and whose green is flipped on the ball.
    {"NormalMapsWithTheirChannelsFlippedAndSwapped",
     Stage()
         .maps(NORMAL_CHECKERS)
         .ground("material:(TamrixMtl texmapBump:(TamrixNormal normalMap:tilts flipRed:true swapRedGreen:true))")
         .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl texmapBump:(TamrixNormal normalMap:bends "
                  "flipGreen:true multiplier:2))")
         .lights("Omnilight pos:[-150,-200,80] multiplier:1")
         .script()},
    // A box whose rounded edges also carry the bump of the tiles, and a plane with the bump alone.
    {"RoundedEdgesWithAnExtraBump",
     Stage()
         .maps(R"(rounded = TamrixRoundEdges radius:12 samples:16 mapStrengthAdditional:3
                  rounded.mapAdditionalBump = TamrixBitmap filename:tiles
                  bumpy = TamrixRoundEdges radius:0 mapAdditionalBump:(TamrixBitmap filename:tiles) mapStrengthAdditional:-4)")
         .ground("material:(TamrixMtl colorDiffuse:(color 200 200 200) texmapBump:bumpy)")
         .objects("Box length:80 width:80 height:80 rotation:(eulerAngles 0 0 30) material:(TamrixMtl "
                  "texmapBump:rounded mapamountBump:5)")
         .lights("TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-100,-150,200]")
         .camera("Freecamera pos:[0,-300,160] rotation:(eulerAngles 65 0 0)")
         .script()},
    // The bumps of the host's patterns that fill space: a noise in the ground's own frame and cells in the world's on a
    // ball, lit from the side so that the bumps show.
    {"TheHostsNoiseAndCellsBump",
     Stage()
         .maps(R"(cells = Cellular size:12; cells.coords.coordType = 3
                  lumps = Noise size:15 thresholdLow:0.2 thresholdHigh:0.8)")
         .ground("material:(TamrixMtl colorDiffuse:(color 200 200 200) texmapBump:lumps mapamountBump:3)")
         .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl texmapBump:cells mapamountBump:3)")
         .lights("TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-150,-100,120]")
         .script()},
    // The bumps of the host's maps on the unit square: checkers on the ground, tiled, and a radial gradient on a box.
    {"TheHostsCheckerAndGradientBump",
     Stage()
         .maps(R"(squares = Checker(); squares.coords.U_Tiling = 6; squares.coords.V_Tiling = 6
                  rings = Gradient gradientType:1 color2Pos:0.3)")
         .ground("material:(TamrixMtl colorDiffuse:(color 200 200 200) texmapBump:squares mapamountBump:60)")
         .objects("Box length:80 width:80 height:60 rotation:(eulerAngles 0 0 30) material:(TamrixMtl "
                  "texmapBump:rings mapamountBump:90)")
         .lights("TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-150,-100,120]")
         .script()},
    // A box whose hard edges the fast rounding bends from the mesh's own table of edges, which the file carries.
    {"RoundedEdgesOfTheFastKind", Stage()
                                      .maps("rounded = TamrixRoundEdges radius:12 algorithm:1")
                                      .objects("Box length:80 width:80 height:80 rotation:(eulerAngles 0 0 30) "
                                               "material:(TamrixMtl texmapBump:rounded mapamountBump:5)")
                                      .lights("TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-100,-150,200]")
                                      .camera("Freecamera pos:[0,-300,160] rotation:(eulerAngles 65 0 0)")
                                      .script()},
    // Occlusion of the ground by all but the box, of the ball by the other nodes alone, and of the box by the ball
    // alone.
    {"OcclusionByTheNodesThatItChooses", Stage()
                                             .maps(R"(box = Box length:50 width:50 height:60 pos:[50,20,0]
                  ball = Sphere radius:40 pos:[-50,0,45]
                  tall = Box length:20 width:20 height:120 pos:[-40,50,0]
                  dark = color 20 20 60; light = color 230 230 200
                  ground = TamrixAO maxDistance:80 colorOccluded:dark colorUnoccluded:light excludeMode:1 excludeList:#(box)
                  others = TamrixAO maxDistance:80 colorOccluded:dark colorUnoccluded:light excludeMode:2
                  chosen = TamrixAO maxDistance:80 colorOccluded:dark colorUnoccluded:light excludeMode:1 excludeList:#(ball)
                  chosen.includeMod = true
                  ball.material = TamrixMtl texmapDiffuse:others; box.material = TamrixMtl texmapDiffuse:chosen)")
                                             .ground("material:(TamrixMtl texmapDiffuse:ground)")
                                             .script()},
};

class Comparisons : public Standalone, public testing::WithParamInterface<Comparison> {};

TEST_P(Comparisons, RenderAsThePluginRendersThem) {
    expectSamePicture(GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Standalone, Comparisons, testing::ValuesIn(COMPARISONS),
                         [](const testing::TestParamInfo<Comparison>& info) { return info.param.name; });

// A softened checker on the ground and, on the balls, the bumps of outputs with bump amounts of their own: one whose
// level differs from it and one that inverts. The file refuses a softening or a bump multiplier at fault.
TEST_F(Standalone, SoftenedCheckersAndTheBumpAmountsOfOutputsRenderAsThePluginRendersThem) {
    expectSamePicture(
        Stage()
            .maps(R"(squares = Checker soften:0.3 color1:(color 200 40 40) color2:(color 40 40 200)
                  squares.coords.U_Tiling = 3; squares.coords.V_Tiling = 3
                  rings = Gradient gradientType:1 color2Pos:0.3; rings.output.bump_amount = 3; rings.output.rgb_level = 0.4
                  lumps = Noise size:15; lumps.output.bump_amount = 2; lumps.output.invert = true)")
            .ground("material:(TamrixMtl texmapDiffuse:squares)")
            .objects(R"(Sphere radius:35 pos:[-60,0,35] material:(TamrixMtl texmapBump:rings mapamountBump:30)
                        Sphere radius:35 pos:[60,0,35] material:(TamrixMtl texmapBump:lumps mapamountBump:3))")
            .lights("TamrixLight shape:1 width:80 height:80 intensity:20 pos:[-150,-100,120]")
            .script());
    const std::vector<FileFault> faults = {
        {"<soften>0.3</soften>", "<soften>-1</soften>", "soften must be a finite number from 0"},
        {"<bumpMultiplier>3</bumpMultiplier>", "<bumpMultiplier>inf</bumpMultiplier>",
         "bumpMultiplier must be a finite number"},
    };
    expectRefused(readRealFile(folder + "/scene.scn"), faults);
}

// The sky of an exported scene stands under the scene's own sun, here low and off the axes, as the plug-in renders it.
TEST_F(Standalone, AnExportedSkyNamesTheScenesSun) {
    script(R"(TamrixSun rotation:(eulerAngles 75 0 40)
              r.bg_texmap = TamrixSky()
              Sphere radius:30
              viewport.setCamera (Freecamera pos:[0,-300,60] rotation:(eulerAngles 85 0 0)))");
    ASSERT_EQ(script("TamrixRenderer.TamrixFp.exportScene \"" + folder + "/scene.scn\" false"), "0");
    const std::string text = readRealFile(folder + "/scene.scn");
    const auto numbers = [&text](const std::regex& pattern) {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(text, match, pattern)) << pattern.mark_count();
        std::istringstream stream(match.size() > 1 ? match[1].str() : "");
        return std::vector<float>(std::istream_iterator<float>(stream), std::istream_iterator<float>());
    };
    const std::vector<float> sun = numbers(std::regex(R"re(<sun [^>]* direction="([^"]*)")re"));
    const std::vector<float> sky = numbers(std::regex(R"re(<sunDirection>([^<]*)</sunDirection>)re"));
    ASSERT_EQ(sun.size(), 3u);
    EXPECT_THAT(sun, Each(testing::Not(testing::FloatNear(0.f, 0.05f)))) << "the sun stands off the axes";
    EXPECT_LT(sun[2], 0.5f) << "and low";
    EXPECT_THAT(sky, testing::Pointwise(testing::FloatNear(1e-4f), sun));
}

// The camera sees only what render selected names: the viewport's selection, an object id, or all but the list.
TEST_F(Standalone, TheChoiceOfNodesToRenderRendersAsThePluginRendersIt) {
    script(Stage()
               .objects(R"(ball = Sphere name:"ball" radius:40 pos:[0,0,40] material:(TamrixMtl())
                           Box length:50 width:50 height:60 pos:[90,20,0])")
               .script());
    node(u"ball").SetGBufID(7);
    const std::pair<const char*, bool> choices[] = {
        {"r.renderSelected_mode = 1; select ball", false},
        {"r.renderSelected_mode = 2; r.renderSelected_objectId = 7", false},
        {"r.renderSelected_mode = 3; r.renderSelected_list = #(ball); r.renderSelected_includeMode = false", true}};
    for (const auto& [choice, showsGround] : choices) {
        SCOPED_TRACE(choice);
        expectSamePicture(choice);
        EXPECT_EQ(standalonePicture().at(1, 1).a > 0.5f, showsGround) << "the ground is seen";
    }
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
}

// The sun leaves the ball dark, then lights it alone, its list carried by the file.
TEST_F(Standalone, TheSunsListRendersAsThePluginRendersIt) {
    script(Stage()
               .maps("r.camera_exposureEv = -4")
               .objects("ball = Sphere radius:40 pos:[0,0,40] material:(TamrixMtl())")
               .lights("sun = TamrixSun rotation:(eulerAngles 40 0 30) excludeList:#(ball)")
               .background("r.bg_color = color 10 10 10")
               .script());
    expectSamePicture("");
    const Rgb darkBall = standalonePicture().at(24, 20);
    expectSamePicture("sun.excludeListIncludeMod = true");
    EXPECT_GT(standalonePicture().at(24, 20).g, 2.f * darkBall.g) << "the sun lights the ball alone";
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
}

// Lamps out of focus through a lens whose aperture a checker shapes and whose distortion a gradient gives: both are
// pictures that the plug-in renders from the maps, which the file carries beside it and the standalone program reads
// again, or refuses the scene without them.
TEST_F(Standalone, ABokehAndADistortionImageRenderAsThePluginRendersThem) {
    expectSamePicture(Stage()
                          .maps("glow = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 240 200)")
                          .objects(R"(for i = 0 to 4 do Sphere radius:6 pos:[i * 50 - 100,80,30] material:glow
                        Sphere radius:30 pos:[0,-120,30])")
                          .camera("Physical name:\"lens\" pos:[0,-300,120] rotation:(eulerAngles 72 0 0) use_dof:true "
                                  "f_number:0.5 targetDistance:190 bokeh_shape:2 bokeh_texture:(Checker())")
                          .script());
    expectSamePicture(R"(lens = getNodeByName "lens"
                         lens.distortion_type = 2; lens.distortion_texture = Gradient())");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    std::filesystem::remove(folder + "/scene.bokehImage.exr");
    const CommandResult refused = runCommand(standaloneRenderer() + " " + shellWord(folder + "/scene.scn") + " 2>&1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.output,
                testing::HasSubstr("camera/bokehImage: the picture scene.bokehImage.exr cannot be read"));
}

// Render elements of what they stand for, each saved beside the picture as the plug-in renders it: direct light, a mask
// of the ball, depth under a name that a file name cannot hold, normals, albedo and the objects' wire colours.
TEST_F(Standalone, RenderElementsRenderAsThePluginRendersThem) {
    script(Stage()
               .objects(R"(ball = Sphere radius:40 pos:[0,0,40] material:(TamrixMtl colorDiffuse:(color 200 60 60))
                           ball.wirecolor = color 30 200 60
                           Box length:50 width:50 height:60 pos:[90,20,0] wirecolor:(color 200 40 220))")
               .script());
    for (const char* element : {"TESSENTIAL_Direct()", "TMasking_Mask nodesMonoOn:true nodesMono:#(ball)",
                                "TGeometry_ZDepth minZ:100 maxZ:400 elementName:\"Z:Depth\"",
                                "TGeometry_NormalsShading()", "TShading_Albedo()", "TMasking_WireColor()"}) {
        script("e = " + std::string(element) + "; (maxOps.getCurRenderElementMgr()).addRenderElement e");
    }
    expectSamePicture("");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    // An export renders nothing and leaves the elements blank: the plug-in's own render fills its frame buffer's.
    render();
    const Tamrix::IFrameBuffer& frameBuffer = core().getFrameBuffer();
    ASSERT_EQ(frameBuffer.getChannelCount(), 6);
    for (int channel = 0; channel < frameBuffer.getChannelCount(); ++channel) {
        std::string name = frameBuffer.getChannelName(channel).toStdString();
        std::replace(name.begin(), name.end(), ':', '_');
        SCOPED_TRACE(name);
        expectAlike({frameBuffer.getImage(channel, Tamrix::ImageFlag::TONE_MAPPED)},
                    standalonePicture("scene." + name + ".exr"));
    }
    // The ball is green in the wire colours, not the red of a map that the file cannot hold.
    const Rgb ball = standalonePicture("scene." + frameBuffer.getChannelName(5).toStdString() + ".exr").at(24, 20);
    EXPECT_GT(ball.g, 2.f * ball.r) << ball.r << " " << ball.g << " " << ball.b;
}

// The host's noise between its thresholds in the ball's own frame, and its cells in the world's, moved and stretched.
TEST_F(Standalone, TheHostsNoiseAndCellsRenderAsThePluginRendersThem) {
    expectSamePicture(Stage()
                          .maps(R"(cells = Cellular size:30 color1:(color 230 200 40) color3:(color 20 40 160)
                                  cells.coords.coordType = 3; cells.coords.offset = [5,0,0]; cells.coords.tiling = [1,2,1]
                                  n = Noise size:12 thresholdLow:0.3 thresholdHigh:0.7 color1:(color 200 30 30) color2:(color 30 200 30))")
                          .ground("material:(TamrixMtl texmapDiffuse:cells)")
                          .objects("Sphere radius:40 pos:[30,0,40] rotation:(eulerAngles 0 0 40) "
                                   "material:(TamrixMtl texmapDiffuse:n)")
                          .script());

    // The ball shows both colours of the noise.
    const Picture standalone = standalonePicture();
    EXPECT_GE(countPixels(standalone, 22, 36, 12, 28, [](const Rgb& p) { return p.r > 1.5f * p.g; }), 10);
    EXPECT_GE(countPixels(standalone, 22, 36, 12, 28, [](const Rgb& p) { return p.g > 1.5f * p.r; }), 10);
}

// Colour corrections of a noise: with the adjustments on encoded values and the display's encoding taken off again,
// and with half of a table that inverts, read from the file beside the scene.
TEST_F(Standalone, ColourCorrectionsRenderAsThePluginRendersThem) {
    std::ofstream(folder + "/invert.cube") << "LUT_3D_SIZE 2\n1 1 1\n0 1 1\n1 0 1\n0 0 1\n1 1 0\n0 1 0\n1 0 0\n0 0 0\n";
    script("table = \"" + folder + "/invert.cube\"");
    expectSamePicture(Stage()
                          .maps(R"(n = Noise size:15 color1:(color 200 40 40) color2:(color 40 200 200)
                         ground = TamrixColorCorrect inputTexmap:n contrast:1.6 saturation:-0.4 brightness:0.05 gamma:1.3
                         ground.tint = color 255 220 160; ground.exposure = 0.5; ground.affectedByColorMapping = false
                         ball = TamrixColorCorrect inputTexmap:n lutEnable:true lutFile:table lutOpacity:0.5 invert:true)")
                          .ground("material:(TamrixMtl texmapDiffuse:ground)")
                          .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl texmapDiffuse:ball)")
                          .script());
}

// The host's omni lights: one with soft shadows of our type, a tinted one that decays with the square of the
// distance and lights only diffusely, and one with hard shadows.
TEST_F(Standalone, TheHostsLightsRenderAsThePluginRendersThem) {
    expectSamePicture(Stage()
                          .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl colorDiffuse:(color 200 200 "
                                   "200) levelReflect:0.5)")
                          .lights(R"(
        key = Omnilight pos:[-80,-60,160] multiplier:0.7 castShadows:true shadowGenerator:(TamrixShadows areaShadows:true areaRadius:20 samples:8)
        fill = Omnilight pos:[120,-40,60] color:(color 255 120 60) multiplier:2 attenDecay:2 decayRadius:60 affectSpecular:false
        rim = Omnilight pos:[40,120,100] multiplier:0.4 castShadows:true shadowGenerator:(TamrixShadows()))")
                          .background("r.bg_color = color 10 10 10")
                          .script());
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
}

// A ball that glows green to the eye, red in the mirror below it and blue to the light that it throws; and a
// background that the engine's own switch shows in grey to the eye and in yellow in the mirror.
TEST_F(Standalone, RaySwitchesRenderAsThePluginRendersThem) {
    expectSamePicture(Stage()
                          .maps(R"(r.bg_overrideReflect = true; r.bg_colorReflect = color 200 200 30
                         switch = TamrixRaySwitch directColor:(color 40 220 40) reflectColor:(color 220 40 40) giColor:(color 40 40 220))")
                          .ground("material:(TamrixMtl colorDiffuse:(color 120 120 120) levelReflect:0.6)")
                          .objects("Sphere radius:40 pos:[0,0,50] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 "
                                   "texmapSelfIllum:switch)")
                          .lights("")
                          .background("r.bg_color = color 150 150 150")
                          .script());
    // The ball shows its direct colour.
    EXPECT_GT(standalonePicture().at(24, 24).g, 2.f * standalonePicture().at(24, 24).r);
}

// A ground whose normals a tangent-space checker tilts one way and the other, at twice their strength, and a ball
// whose normals a checker of the opposite tilts bends, lit from the side so that each tilt shows.
TEST_F(Standalone, NormalMapsRenderAsThePluginRendersThem) {
    expectSamePicture(Stage()
                          .maps(NORMAL_CHECKERS)
                          .ground("material:(TamrixMtl texmapBump:(TamrixNormal normalMap:tilts multiplier:2))")
                          .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl texmapBump:(TamrixNormal "
                                   "normalMap:bends))")
                          .lights("Omnilight pos:[-250,-60,80] multiplier:1")
                          .script());

    // The tilts show: the ground holds squares lit unlike their neighbours.
    const Picture standalone = standalonePicture();
    float darkest = 1e9f;
    float brightest = 0.f;
    for (int x = 4; x < 44; ++x) {
        darkest = std::min(darkest, standalone.at(x, 4).g);
        brightest = std::max(brightest, standalone.at(x, 4).g);
    }
    EXPECT_GT(brightest, 1.3f * darkest);
}

// Boxes that show the tiles each moved, turned and scaled by its own amounts, in steps.
TEST_F(Standalone, UvwRandomizersRenderAsThePluginRendersThem) {
    script(Stage()
               .maps(R"(u = TamrixUvwRandomizer mode:2 seed:7 input:(TamrixBitmap filename:tiles)
                            m = TamrixMtl texmapDiffuse:u)")
               .ground("material:(TamrixMtl colorDiffuse:(color 120 120 120))")
               .objects("for i = 0 to 3 do Box name:(\"box\" + i as string) length:40 width:40 height:40 "
                        "pos:[i * 60 - 90,0,0] material:m")
               .script());
    ::Mtl& material = *node(u"box0").GetMtl();
    IParamBlock2* block = nullptr;
    for (int i = 0; i < material.NumSubTexmaps(); ++i) {
        if (Texmap* const map = material.GetSubTexmap(i);
            map && map->ClassID() == Tamrix::UVW_RANDOMIZER_TEX_CLASS_ID) {
            block = map->GetParamBlock(0);
        }
    }
    ASSERT_NE(block, nullptr);
    using Param = Tamrix::UvwRandomizerTexParam;
    block->SetValue(Param::U_OFFSET_TO, 0, 0.5f);
    block->SetValue(Param::V_OFFSET_FROM, 0, -0.3f);
    block->SetValue(Param::V_OFFSET_TO, 0, 0.3f);
    block->SetValue(Param::V_OFFSET_STEP, 0, 0.1f);
    block->SetValue(Param::W_ROTATION_TO, 0, 1.2f);
    block->SetValue(Param::U_SCALE_FROM, 0, 0.5f);
    block->SetValue(Param::U_SCALE_TO, 0, 2.f);
    block->SetValue(Param::LOCK_SCALE, 0, 1);
    expectSamePicture("");
}

// A light-select element of the host's warm lamp alone, which the file names by its node as it names objects.
TEST_F(Standalone, ALightSelectOfTheHostsLightsRendersAsThePluginRendersIt) {
    script(Stage()
               .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl colorDiffuse:(color 200 200 200))")
               .lights(R"(warm = Omnilight pos:[-80,-60,160] color:(color 255 160 80)
                              cold = Omnilight pos:[80,-60,160] color:(color 80 160 255)
                              e = TShading_LightSelect includedNodes:#(warm)
                              (maxOps.getCurRenderElementMgr()).addRenderElement e)")
               .background("r.bg_color = color 10 10 10")
               .script());
    expectSamePicture("");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    render();
    const Tamrix::IFrameBuffer& frameBuffer = core().getFrameBuffer();
    ASSERT_EQ(frameBuffer.getChannelCount(), 1);
    const std::string name = frameBuffer.getChannelName(0).toStdString();
    const Picture plugin{frameBuffer.getImage(0, Tamrix::ImageFlag::TONE_MAPPED)};
    const Picture selected = standalonePicture("scene." + name + ".exr");
    expectAlike(plugin, selected);
    // Only the warm lamp is in it.
    const Rgb ball = selected.at(24, 20);
    EXPECT_GT(ball.r, 1.5f * ball.b) << ball.r << " " << ball.g << " " << ball.b;
}

// An occlusion in the environment whose list names the ball: the file numbers the nodes before it writes the
// environment, and the standalone renderer reads the environment once they are numbered.
TEST_F(Standalone, AnOcclusionInTheEnvironmentNamesItsNodes) {
    expectSamePicture(Stage()
                          .objects(R"(ball = Sphere radius:40 pos:[0,0,40] material:(TamrixMtl())
                                      ao = TamrixAO maxDistance:80 colorUnoccluded:(color 90 120 200) excludeMode:1 excludeList:#(ball)
                                      ao.includeMod = true; r.bg_texmap = ao)")
                          .script());
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
    const std::string text = readRealFile(folder + "/scene.scn");
    const std::size_t environment = text.find("<environment");
    ASSERT_NE(environment, std::string::npos);
    const std::string described = text.substr(environment, text.find("</environment>") - environment);
    EXPECT_THAT(described, testing::ContainsRegex("<included>[0-9]+</included>")) << "the ball by its number";
}

// A warm light that leaves the ball dark and a cold one that lights the ball alone, their lists carried by the file.
TEST_F(Standalone, LightsIncludeAndExcludeAsThePluginsDo) {
    script(Stage()
               .ground("name:\"ground\" material:(TamrixMtl colorDiffuse:(color 200 200 200))")
               .objects("Sphere name:\"ball\" radius:40 pos:[0,0,40] material:(TamrixMtl colorDiffuse:(color 200 "
                        "200 200))")
               .lights(R"(Omnilight name:"warm" pos:[-80,-60,160] color:(color 255 160 80)
                              Omnilight name:"cold" pos:[80,-60,160] color:(color 80 160 255))")
               .background("r.bg_color = color 10 10 10")
               .script());
    const auto listOf = [this](const MCHAR* light) -> ExclList& {
        return *static_cast<GenLight*>(node(light).GetObjectRef())->GetExclList();
    };
    listOf(u"warm").AddNode(&node(u"ball"));
    listOf(u"cold").AddNode(&node(u"ball"));
    listOf(u"cold").SetFlag(NT_INCLUDE);
    expectSamePicture("");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    // The ball is cold and the ground warm.
    const Picture standalone = standalonePicture();
    const Rgb ball = standalone.at(24, 20);
    const Rgb ground = standalone.at(24, 3);
    EXPECT_GT(ball.b, 1.2f * ball.r) << ball.r << " " << ball.g << " " << ball.b;
    EXPECT_GT(ground.r, 1.5f * ground.b) << ground.r << " " << ground.g << " " << ground.b;
}

// The plug-in's own light keeps its list too: this one leaves the ground dark and lights the ball.
TEST_F(Standalone, AnEmittersExcludeListRendersAsThePluginRendersIt) {
    expectSamePicture(
        Stage()
            .ground("name:\"ground\" material:(TamrixMtl colorDiffuse:(color 200 200 200))")
            .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl colorDiffuse:(color 200 200 200))")
            .lights(R"(ground = getNodeByName "ground"
                           TamrixLight shape:1 width:80 height:80 intensity:20 pos:[0,-100,200] excludeList:#(ground))")
            .background("r.bg_color = color 10 10 10")
            .script());
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));
    // Only what the ball throws reaches the ground.
    const Picture standalone = standalonePicture();
    EXPECT_LT(standalone.at(24, 3).g, 0.25f * standalone.at(24, 20).g) << "the ground lies in the dark";
}

// A lamp whose profile throws a spot below it, read again from the file beside the scene; a profile that cannot be
// read there refuses the scene.
TEST_F(Standalone, ALightProfileRendersAsThePluginRendersIt) {
    script("profile = \"" + writeIesFile(SPOT_IES, folder + "/lamp.ies") + "\"");
    expectSamePicture(
        Stage()
            .objects("Sphere radius:30 pos:[60,0,30] material:(TamrixMtl colorDiffuse:(color 200 200 200))")
            .lights("TamrixLight shape:1 width:20 height:20 intensity:20 pos:[0,0,120] iesFile:profile")
            .background("r.bg_color = color 10 10 10")
            .camera("Freecamera pos:[0,-300,160] rotation:(eulerAngles 60 0 0)")
            .script());
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    std::filesystem::remove(folder + "/lamp.ies");
    const CommandResult refused = runCommand(standaloneRenderer() + " " + shellWord(folder + "/scene.scn") + " 2>&1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.output, testing::HasSubstr("the light profile lamp.ies cannot be read"));
}

// As a user runs it: the installed standalone renderer is started on the exported file, and saves its picture beside
// it.
TEST_F(Standalone, ExportingToRenderStartsTheInstalledStandaloneRenderer) {
    script("Sphere radius:30 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 255 0))");
    script("viewport.setCamera (Freecamera pos:[0,0,150])");
    const std::string installed = newScratchFolder();
    std::filesystem::create_symlink(binFolder() + "/tamrix-standalone", installed + "/Tamrix.exe");
    ASSERT_TRUE(Tamrix::WinApi::Registry::createKey(Tamrix::STANDALONE_INSTALL_KEY));
    ASSERT_TRUE(Tamrix::WinApi::Registry::setValue(Tamrix::STANDALONE_INSTALL_KEY, Tamrix::STANDALONE_INSTALL_VALUE,
                                                   Tamrix::String::fromUtf8(installed)));
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.exportScene \"" + folder + "/scene.scn\" true"), "0");
    // It runs on a thread of its own. The picture is renamed into place once whole; one that never comes ends the test
    // at the suite's time limit.
    while (!std::filesystem::exists(folder + "/scene.exr")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(isNear(standalonePicture().center(), Rgb(0.f, 1.f, 0.f), 0.01f));
    Tamrix::WinApi::Registry::deleteValue(Tamrix::STANDALONE_INSTALL_KEY, Tamrix::STANDALONE_INSTALL_VALUE);
}

TEST_F(Standalone, TheProgramAnswersItsOptionsAsTamrixHostDoes) {
    const CommandResult help = runCommand(standaloneRenderer() + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, testing::StartsWith("usage: tamrix-standalone SCENE\n"));
    for (const char* text : {"at most 2 GiB", "once every ten seconds", "Exit status:\n", "2  bad usage"}) {
        EXPECT_THAT(help.output, testing::HasSubstr(text));
    }
    const CommandResult version = runCommand("cd " + shellWord(folder) + " && " + standaloneRenderer() + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "tamrix-standalone 1.0 (Tamrix scene files)\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/--version.exr"));

    const std::pair<const char*, const char*> misuses[] = {
        {"", "tamrix-standalone: no scene is given\n"},
        {"a.scn b.scn", "tamrix-standalone: only one scene can be rendered\n"},
        {"--fast", "tamrix-standalone: unknown option --fast\n"},
    };
    for (const auto& [arguments, message] : misuses) {
        const CommandResult result = runCommand(standaloneRenderer() + " " + arguments + " 2>&1");
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_THAT(result.output, testing::StartsWith(std::string(message) + "usage: tamrix-standalone")) << arguments;
    }
}

TEST_F(Standalone, WhatIsNoSceneFileOfASizeThatItHoldsIsRefusedUnread) {
    // Sparse: it takes no room on the disk, and reading it would take long.
    ASSERT_EQ(runCommand("truncate -s 3G " + shellWord(folder + "/huge.scn")).status, 0);
    std::filesystem::create_symlink("/dev/zero", folder + "/zero.scn");
    const std::pair<const char*, const char*> cases[] = {
        {"zero.scn", "error: The scene file zero.scn is not a regular file\n"},
        {"huge.scn", "error: The scene file huge.scn has 3221225472 bytes, more than the 2147483647 that a scene file "
                     "may have\n"},
    };
    for (const auto& [name, message] : cases) {
        const CommandResult result =
            runCommand("cd " + shellWord(folder) + " && " + standaloneRenderer() + " " + name + " 2>&1");
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.output, message);
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/zero.exr"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/huge.exr"));
}

TEST_F(Standalone, ThePicturesAreNamedAsThisMachineNamesThemAndTheProgressIsShown) {
    script("(maxOps.getCurRenderElementMgr()).addRenderElement (TGeometry_ZDepth elementName:\"Depth\")");
    script("r.main_passLimit = 6; Sphere radius:30; viewport.setCamera (Freecamera pos:[0,0,150])");
    std::filesystem::create_directory(folder + "/renders");
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.exportScene \"" + folder + "/renders/scene.scn\" false"), "0");
    const std::string run = "cd " + shellWord(folder) + " && " + standaloneRenderer() + " renders/scene.scn";

    // Without a terminal, a line of its own.
    const CommandResult piped = runCommand(run + " 2>&1");
    EXPECT_EQ(piped.status, 0) << piped.output;
    EXPECT_THAT(piped.output, testing::ContainsRegex("^(Preparing the scene|Rendering pass [0-9]+( [0-9]+%)?)\n"));
    EXPECT_THAT(piped.output, testing::ContainsRegex("\nSaved renders/scene.exr\nSaved renders/scene.Depth.exr\n"
                                                     "saved renders/scene.exr, renders/scene.Depth.exr \\(6 passes, "
                                                     "[0-9.]+ s\\)\n$"));
    // Each picture says how it came about, as tamrix-host's do.
    for (const char* name : {"/renders/scene.exr", "/renders/scene.Depth.exr"}) {
        const CommandResult metadata = runCommand("oiiotool --info -v " + shellWord(folder + name));
        EXPECT_THAT(metadata.output, testing::HasSubstr("Software: \"tamrix-standalone 1.0")) << name;
        EXPECT_THAT(metadata.output, testing::ContainsRegex("ImageDescription: \"6 passes, [0-9.]+ s\"\n")) << name;
        EXPECT_THAT(metadata.output, testing::HasSubstr("tamrix:passes: 6\n")) << name;
    }

    // On a terminal, one line rewritten in place, which ends at the last pass of the limit and is cleared.
    const CommandResult terminal = runCommand("script -qec " + shellWord(run) + " /dev/null");
    EXPECT_EQ(terminal.status, 0) << terminal.output;
    EXPECT_THAT(terminal.output, testing::HasSubstr("\r\x1b[KRendering pass 6 100%\r\x1b[KSaved renders/scene.exr"));
    EXPECT_THAT(terminal.output, Not(testing::HasSubstr("pass 7")));
}

/// Every mention of the file's name in the output is part of its path as this machine names it, and no path there is
/// written with backslashes.
void expectNamedOnlyAs(const std::string& output, const std::string& shown) {
    const auto countOf = [&output](const std::string& text) {
        int count = 0;
        for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
            ++count;
        }
        return count;
    };
    EXPECT_GT(countOf(shown), 0) << shown << " in\n" << output;
    EXPECT_EQ(countOf(shown.substr(shown.rfind('/') + 1)), countOf(shown)) << shown << " in\n" << output;
    EXPECT_EQ(output.find('\\'), std::string::npos) << output;
}

TEST_F(Standalone, BothProgramsNameAMissingAndADamagedTextureAsThisMachineNamesThem) {
    // A home of the programs' own, whose drive C: holds the damaged texture.
    const std::string home = folder + "/home";
    std::filesystem::create_directories(home + "/drive_c/textures");
    writeRealFile(home + "/drive_c/textures/cut.png", readRealFile(folder + "/tiles.png").substr(0, 300));
    writeRealFile(folder + "/damaged.png", readRealFile(folder + "/tiles.png").substr(0, 300));
    const std::string inHome = "cd " + shellWord(folder) + " && TAMRIX_HOME=" + shellWord(home) + " ";

    writeRealFile(folder + "/scene.ms", R"(renderers.current = TamrixRenderer()
        Box material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:"C:\\textures\\cut.png"))
        Box pos:[50,0,0] material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:"C:\\textures\\gone.png"))
        Box pos:[-50,0,0] material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:"damaged.png")))");
    const CommandResult host = runCommand(inHome + shellWord(binFolder() + "/tamrix-host") +
                                          " scene.ms --size 8x8 --passes 1 -o out.exr 2>&1");
    EXPECT_EQ(host.status, 3) << host.output;
    expectNamedOnlyAs(host.output, home + "/drive_c/textures/gone.png");
    expectNamedOnlyAs(host.output, home + "/drive_c/textures/cut.png");
    expectNamedOnlyAs(host.output, folder + "/damaged.png");

    // The scene is exported with a texture that can be read, which the file then names otherwise.
    script("Plane length:200 width:200 material:(TamrixMtl texmapDiffuse:(TamrixBitmap filename:tiles))");
    script("viewport.setCamera (Freecamera pos:[0,0,100])");
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.exportScene \"" + folder + "/scene.scn\" false"), "0");
    const std::string scene = readRealFile(folder + "/scene.scn");
    const std::regex image("<image>[^<]*</image>");
    ASSERT_TRUE(std::regex_search(scene, image));
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\textures\\gone.png", home + "/drive_c/textures/gone.png"},
        {"C:\\textures\\cut.png", home + "/drive_c/textures/cut.png"},
        {"damaged.png", folder + "/damaged.png"},
    };
    for (const auto& [named, shown] : cases) {
        writeRealFile(folder + "/named.scn", std::regex_replace(scene, image, "<image>" + named + "</image>"));
        const CommandResult run = runCommand(inHome + standaloneRenderer() + " named.scn 2>&1");
        EXPECT_EQ(run.status, 1) << run.output;
        expectNamedOnlyAs(run.output, shown);
        EXPECT_THAT(run.output, testing::HasSubstr("The scene file " + folder + "/named.scn is at fault")) << named;
    }
}

TEST_F(Standalone, AnOutputThatCannotBeSavedFailsBeforeTheRender) {
    script("Sphere radius:30; viewport.setCamera (Freecamera pos:[0,0,150])");
    std::filesystem::create_directories(folder + "/renders/scene.exr");
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.exportScene \"" + folder + "/renders/scene.scn\" false"), "0");
    const CommandResult result =
        runCommand("cd " + shellWord(folder) + " && " + standaloneRenderer() + " renders/scene.scn 2>&1");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "tamrix-standalone: \"renders/scene.exr\" cannot be saved: it is a folder\n");
}

// As tamrix-host does: the first signal stops the render and saves what there is, which the summary says.
TEST_F(Standalone, ASignalStopsTheRenderAndSavesWhatThereIs) {
    script("r.main_passLimit = 1; Sphere radius:30; viewport.setCamera (Freecamera pos:[0,0,150])");
    EXPECT_EQ(script("TamrixRenderer.TamrixFp.exportScene \"" + folder + "/endless.scn\" false"), "0");
    // A render without a limit, which only the signal ends.
    std::string scene = readRealFile(folder + "/endless.scn");
    const std::smatch limit = [&] {
        std::smatch found;
        std::regex_search(scene, found, std::regex("progressive\\.passLimit = (1)\\b"));
        return found;
    }();
    ASSERT_TRUE(limit[1].matched);
    writeRealFile(folder + "/endless.scn", scene.replace(limit.position(1), 1, "0"));
    const std::string line = "cd " + shellWord(folder) + " && exec " + standaloneRenderer() + " endless.scn 2>&1";
    std::FILE* output = popen(("echo $$; " + line).c_str(), "r");
    char text[1024];
    ASSERT_TRUE(std::fgets(text, sizeof(text), output));
    const int process = std::atoi(text);
    std::string printed;
    bool signalled = false;
    while (std::fgets(text, sizeof(text), output)) {
        printed += text;
        if (!signalled && std::string_view(text).starts_with("Rendering pass")) {
            kill(process, SIGTERM);
            signalled = true;
        }
    }
    const int status = pclose(output);
    ASSERT_TRUE(WIFEXITED(status)) << printed;
    EXPECT_EQ(WEXITSTATUS(status), 4) << printed;
    EXPECT_THAT(printed, testing::ContainsRegex("\nsaved endless.exr \\([0-9]+ pass(es)?, [0-9.]+ s\\); stopped by "
                                                "SIGTERM\n$"));
    const CommandResult metadata = runCommand("oiiotool --info -v " + shellWord(folder + "/endless.exr"));
    EXPECT_THAT(metadata.output, testing::ContainsRegex("ImageDescription: \"stopped by SIGTERM \\([0-9]+ pass"));
    EXPECT_THAT(metadata.output, testing::HasSubstr("tamrix:stopped: \"SIGTERM\"\n"));
}

TEST_F(Standalone, AMapThatExportsNothingRendersRed) {
    script(R"(
        Plane length:200 width:200 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 texmapSelfIllum:(Particle_Age()))
        viewport.setCamera (Freecamera pos:[0,0,100] fov:60))");
    const CommandResult run = exportAndRun();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(isNear(standalonePicture().center(), Rgb(1.f, 0.f, 0.f), 0.01f));
    EXPECT_THAT(reports(), Contains(isError(-5, "Cannot export map: Particle")));
}

TEST_F(Standalone, AFileAtFaultIsRefusedWithWhatIsWrong) {
    script("Sphere radius:30; viewport.setCamera (Freecamera pos:[0,0,150])");
    ASSERT_EQ(exportAndRun().status, 0);
    std::string text = readRealFile(folder + "/scene.scn");
    const std::size_t triangles = text.find("<triangles>");
    ASSERT_NE(triangles, std::string::npos);
    text.insert(triangles + std::string("<triangles>").size(), "99999 0 0 -1 -1 -1 -1 -1 -1 0 0 0 7 ");
    writeRealFile(folder + "/broken.scn", text);
    const CommandResult broken = runCommand(standaloneRenderer() + " " + shellWord(folder + "/broken.scn") + " 2>&1");
    EXPECT_EQ(broken.status, 1);
    EXPECT_THAT(broken.output, testing::HasSubstr("triangle 0 names vertex 99999 of"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/broken.exr")) << "nothing is rendered from a part of it";
}

} // namespace
} // namespace Testing
