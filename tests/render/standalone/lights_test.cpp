#include "tests/render/standalone/comparison.h"

using testing::Each;
using testing::Not;

namespace Testing {
namespace {

// The host's omni lights projecting maps: a checker of two colours that the file holds by its description, and a
// map of one colour that tints the light.
TEST_F(Standalone, TheHostsLightsProjectTheirMapsAsThePluginsDo) {
    expectSamePicture(
        Stage()
            .maps(R"(c = Checker color1:(color 255 60 60) color2:(color 60 60 255)
                  c.coords.U_Tiling = 4; c.coords.V_Tiling = 4)")
            .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl colorDiffuse:(color 200 200 200))")
            .lights(
                R"(Omnilight pos:[-80,-60,160] multiplier:0.8 castShadows:true shadowGenerator:(TamrixShadows()) projectorMap:c
                    Omnilight pos:[120,-40,60] multiplier:0.6 projectorMap:(Checker color1:(color 60 255 60) color2:(color 60 255 60)))")
            .background("r.bg_color = color 10 10 10")
            .script());
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    // Both colours of the checker reach the ground.
    const Picture standalone = standalonePicture();
    EXPECT_GE(countPixels(standalone, 0, 48, 0, 10, [](const Tamrix::Rgb& p) { return p.r > 1.3f * p.b; }), 20);
    EXPECT_GE(countPixels(standalone, 0, 48, 0, 10, [](const Tamrix::Rgb& p) { return p.b > 1.3f * p.r; }), 20);
}

// A light whose shadows another renderer computes renders dark in the plug-in, which says so, and is left out of the
// file: the pictures agree.
TEST_F(Standalone, ALightWithAnotherRenderersShadowsIsDarkInBoth) {
    expectSamePicture(
        Stage()
            .objects("Sphere radius:40 pos:[0,0,40] material:(TamrixMtl colorDiffuse:(color 200 200 200))")
            .lights("TamrixLight shape:1 width:80 height:80 intensity:20 pos:[0,-100,200]\n"
                    "Omnilight pos:[120,-40,60] multiplier:3 castShadows:true shadowGenerator:(shadowMap())")
            .script());
    EXPECT_THAT(reports(), testing::Contains(isError(11, "set shadows to TamrixShadows")));
}

} // namespace
} // namespace Testing
