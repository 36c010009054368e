#include "tests/render/standalone/comparison.h"

using testing::Each;
using testing::Not;

namespace Testing {
namespace {

// The host's omni lights projecting maps: a checker of two colours that the file holds by its description, and a
// map of one colour that tints the light.
TEST_F(Standalone, TheHostsLightsProjectTheirMapsAsThePluginsDo) {
    expectSamePicture(R"(
        r.main_passLimit = 16
        r.bg_color = color 10 10 10
        Plane length:400 width:400 material:(TamrixMtl colorDiffuse:(color 200 200 200))
        Sphere radius:40 pos:[0,0,40] material:(TamrixMtl colorDiffuse:(color 200 200 200))
        c = Checker color1:(color 255 60 60) color2:(color 60 60 255)
        c.coords.U_Tiling = 4; c.coords.V_Tiling = 4
        Omnilight pos:[-80,-60,160] multiplier:0.8 castShadows:true shadowGenerator:(TamrixShadows()) projectorMap:c
        Omnilight pos:[120,-40,60] multiplier:0.6 projectorMap:(Checker color1:(color 60 255 60) color2:(color 60 255 60))
        viewport.setCamera (Freecamera pos:[0,-300,120] rotation:(eulerAngles 72 0 0)))");
    EXPECT_THAT(reports(), Each(Not(isWarning(111))));

    // Both colours of the checker reach the ground.
    const Picture standalone = standalonePicture();
    int reddish = 0;
    int bluish = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 48; ++x) {
            const Tamrix::Rgb pixel = standalone.at(x, y);
            reddish += pixel.r > 1.3f * pixel.b ? 1 : 0;
            bluish += pixel.b > 1.3f * pixel.r ? 1 : 0;
        }
    }
    EXPECT_GE(reddish, 20);
    EXPECT_GE(bluish, 20);
}

} // namespace
} // namespace Testing
