#include "tests/support/lib/imagefiles.h"
#include "tests/support/render/rendertest.h"

#include <host/scenefile.h>

using namespace Tamrix;

namespace Testing {
namespace {

class BitmapRender : public RenderTest {
protected:
    /// A sheet that just fills the view and glows with the four-colour image, which scripts know as `b`.
    void buildSheet() {
        script("b = TamrixBitmap gamma:1 filename:\"" + writeFourColors() + R"("
            m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 texmapSelfIllum:b
            sheet = Plane length:200 width:200 material:m
            viewport.setCamera (Freecamera pos:[0,0,100] fov:90))");
    }

    /// The picture as four rows of four letters: the quarters of the image are a b / c d, and black is a dot.
    static std::string lettersOf(const Picture& picture) {
        const std::pair<char, Rgb> legend[] = {
            {'a', TOP_LEFT}, {'b', TOP_RIGHT}, {'c', BOTTOM_LEFT}, {'d', BOTTOM_RIGHT}, {'.', Rgb::BLACK}};
        std::string letters;
        for (int y = 28; y > 0; y -= 8) {
            for (int x = 4; x < 32; x += 8) {
                const auto shows = [&](const auto& entry) -> bool {
                    return isNear(picture.at(x, y), entry.second, 0.03f);
                };
                const auto found = std::ranges::find_if(legend, shows);
                letters += found == std::end(legend) ? '?' : found->first;
            }
            letters += y > 8 ? " " : "";
        }
        return letters;
    }
};

TEST_F(BitmapRender, AnImageIsUprightTiledMirroredCroppedAndPlaced) {
    const std::string clip = "b.clippingOn = on; ";
    const std::pair<std::string, const char*> cases[] = {
        {"", "aabb aabb ccdd ccdd"},
        {"b.interpolation = 1", "aabb aabb ccdd ccdd"},
        {"b.interpolation = 2", "aabb aabb ccdd ccdd"},
        {"b.uvwScale = [2,2,1]; b.uvwOffset = [0.25,0.25,0]", "abab cdcd abab cdcd"},
        {"b.uvwOffset = [0.25,0,0]", "baab baab dccd dccd"},
        {"b.uvwScale = [2,2,1]; b.tilingU = 0; b.tilingV = 0", ".... .ab. .cd. ...."},
        {"b.tilingU = 2", "abba abba cddc cddc"},
        {"b.tilingV = 2", "ccdd aabb aabb ccdd"},
        {"b.wAngle = 90", "ccaa ccaa ddbb ddbb"},
        {"b.realWorldScale = on; b.uvwScale = [0.5,1,1]", "abab abab cdcd cdcd"},
        {clip + "b.clippingHeight = 0.5", "aabb aabb aabb aabb"},
        {clip + "b.clippingU = 0.5; b.clippingV = 0.5", "dddd dddd dddd dddd"},
        {clip + "b.clippingMode = 1; b.clippingU = 0.5; b.clippingHeight = 0.5", "..ab ..cd .... ...."},
        {"m.colorSelfIllum = color 0 0 0; b.filename = \"nowhere.png\"", ".... .... .... ...."},
    };
    for (const auto& [change, expected] : cases) {
        script("resetMaxFile(); renderers.current = TamrixRenderer(); renderers.current.main_passLimit = 2");
        buildSheet();
        EXPECT_EQ(lettersOf(render("m.colorSelfIllum = color 0 0 0; " + change)), expected) << change;
    }
}

TEST_F(BitmapRender, ASavedSceneRendersTheSame) {
    buildSheet();
    const Picture before = render("b.uvwOffset = [0.25,0,0]; b.tilingV = 2; b.output.rgb_level = 0.5");
    const MSTR file = scratchPath(u"scene.max");
    closeRender();
    HostStandin::saveScene(file.data());
    HostStandin::loadScene(file.data());
    EXPECT_EQ(render(), before);
    EXPECT_NEAR(before.mean().g, 0.25f, 0.01f);
}

TEST_F(BitmapRender, AnHdrFileLightsTheSceneInEachProjection) {
    // Radiance 4 in the upper half of the file and 1 in the lower: mantissas of 128 under the exponents 131 and 129.
    const std::string path = newScratchFolder() + "/sky.hdr";
    std::ofstream file(path, std::ios::binary);
    file << "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 60 +X 4\n";
    for (int pixel = 0; pixel < 240; ++pixel) {
        file << (pixel < 120 ? "\x80\x80\x80\x83" : "\x80\x80\x80\x81");
    }
    file.close();
    script("environmentMap = TamrixBitmap filename:\"" + path + R"("
        environmentMap.domeOrigin = [0,0,-50]; environmentMap.domeCameraHeight = 50
        Sphere radius:20 material:(TamrixMtl colorDiffuse:(color 51 51 51))
        eye = Freecamera fov:45 rotation:(eulerangles 90 0 0) pos:[0,-100,0]
        viewport.setCamera eye; r.main_passLimit = 16; r.bg_source = 0)");

    for (int projection = 0; projection < 5; ++projection) {
        SCOPED_TRACE(projection);
        const Picture picture = render("environmentMap.enviroMapping = " + std::to_string(projection));
        EXPECT_NEAR(picture.at(16, 30).g, 4.f, 0.05f);
        EXPECT_NEAR(picture.at(16, 1).g, 1.f, 0.05f);
        // The middle of the ball faces the horizon, and sees about as much of the one half as of the other.
        EXPECT_NEAR(picture.center().g, 0.2f * 2.5f, 0.15f);
    }
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(BitmapRender, AsABumpARampTiltsTheSurface) {
    buildSheet();
    const std::string ramp = newScratchFolder() + "/ramp.tga";
    writeTarga(ramp, 256, 1, [](const int x, int) { return Rgb(float(x) / 255.f).withAlpha(1.f); });
    const Picture flat = render("sheet.material = TamrixMtl(); Omnilight pos:[0,0,1e5]; b.filename = \"" + ramp + '"');
    const Picture bumped =
        render("sheet.material.texmapBump = b; b.output.bump_amount = 4; sheet.material.mapamountBump = 50");
    // The renderer takes a quarter of the amounts, so white stands 50 hundredths of the image above black.
    EXPECT_NEAR(bumped.center().g / flat.center().g, std::cos(std::atan(0.5f)), 0.01f);
}

TEST_F(BitmapRender, AColourMapGivesItsColour) {
    buildSheet();
    const Picture picture = render("m.texmapSelfIllum = TamrixColor method:1 colorHdr:[2,1,0.5] multiplier:2");
    EXPECT_TRUE(isNear(picture.center(), {4.f, 2.f, 1.f}, 0.01f));
}

} // namespace
} // namespace Testing
