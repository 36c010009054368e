#include "tests/support/render/rendertest.h"

#include <host/scenefile.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// The camera looks down at what the scene puts about the origin; nothing else lights it but what the scene adds.
class BeneathAndAlong : public RenderTest {
protected:
    BeneathAndAlong() { request.width = request.height = 16; }

    Picture renderScene(const std::string& rest, const int passes = 16) {
        script(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = )" +
               std::to_string(passes) + R"(
            white = color 255 255 255; red = color 255 0 0; blue = color 0 0 255
            viewport.setCamera (Freecamera pos:[0,0,100] fov:20)
        )" + rest);
        return render();
    }

    Picture renderAfterReloading() {
        const MSTR file = scratchPath(u"scene.max");
        closeRender();
        HostStandin::saveScene(file.data());
        HostStandin::loadScene(file.data());
        return render();
    }
};

/// A thin slab that fills the view, with the only light glowing beneath it.
const std::string BACK_LIT = R"(
    Plane length:1e4 width:1e4 pos:[0,0,-10] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
    slab = Box length:200 width:200 height:0.3 pos:[0,0,-0.3]
)";

TEST_F(BeneathAndAlong, BackLitThinSkinLetsLightThroughWhereADiffuseSlabDoesNot) {
    const Picture diffuse = renderScene(BACK_LIT + "slab.material = TamrixMtl colorDiffuse:white");
    EXPECT_LT(maxComponent(diffuse.mean()), 0.01f);

    const Picture skin = renderScene(BACK_LIT + "slab.material = TamrixSkinMtl reflection1Level:0");
    EXPECT_GT(skin.mean().r, 0.05f);
    // Its colour is that of the skin: red passes most.
    EXPECT_GT(skin.mean().r, skin.mean().b);
    EXPECT_TRUE(isNear(renderAfterReloading().mean(), skin.mean(), 0.03f));

    // Without scattering beneath, it is a diffuse surface of the skin's colour.
    EXPECT_LT(maxComponent(renderScene(BACK_LIT + "slab.material = TamrixSkinMtl sssAmount:0").mean()), 0.01f);
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(BeneathAndAlong, TheSkinsLayersAndModelEachShow) {
    const std::string skin = BACK_LIT + "s = TamrixSkinMtl reflection1Level:0; slab.material = s; ";
    const float base = renderScene(skin, 32).mean().r;
    // Shorter paths beneath let less through the slab.
    EXPECT_LT(renderScene(skin + "s.sssRadiusScale = 0.1", 32).mean().r, base * 0.7f);
    EXPECT_NE(renderScene(skin + "s.sssMode = 1", 32).mean().r, base);
    EXPECT_LT(
        renderScene(skin + "s.sss1Weight = 1; s.sss2Weight = 0; s.sss3Weight = 0; s.sss1Radius = 0.01", 32).mean().r,
        base * 0.7f);
}

TEST_F(BeneathAndAlong, TheMainMaterialsSssLevelLetsLightThrough) {
    const std::string slab = BACK_LIT + "m = TamrixMtl mediaMode:0 colorDiffuse:white sssRadius:2; slab.material = m; ";
    const Picture diffuse = renderScene(slab + "m.levelSss = 0");
    const Picture scattering = renderScene(slab + "m.levelSss = 1");
    EXPECT_LT(maxComponent(diffuse.mean()), 0.01f);
    EXPECT_GT(scattering.mean().g, 0.05f);
    // The scatter colour says how far each channel goes.
    const Picture reddish = renderScene(slab + "m.levelSss = 1; m.sssScatterColor = red");
    EXPECT_GT(reddish.mean().r, reddish.mean().b * 2.f);
}

TEST_F(BeneathAndAlong, AGlassBallsScatteringColourShowsInItsVolume) {
    // A clear ball that fills the view under a white sky, its inside absorbing and, with a colour, scattering.
    const std::string ball = R"(
        r.bg_color = white
        g = TamrixMtl levelDiffuse:0 levelRefract:1 ior:1.0 fresnelIor:1.0 mediaMode:1 absorptionDistance:20
        Sphere radius:40 segs:64 material:g
    )";
    const Picture absorbing = renderScene(ball, 32);
    const Picture scattering = renderScene(ball + "g.scatterColor = color 255 128 0", 32);
    // What the medium scatters comes back out in its colour, where black scattering only absorbs.
    EXPECT_GT(scattering.mean().r, absorbing.mean().r + 0.05f);
    EXPECT_GT(scattering.mean().r - scattering.mean().b, absorbing.mean().r - absorbing.mean().b + 0.05f);
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(BeneathAndAlong, SkinUnderTheSkyKeepsWhatItDoesNotAbsorb) {
    // A white skin that scatters everything beneath gives back nearly all of a white sky: the walk loses no light.
    const Picture picture = renderScene(R"(
        r.bg_color = white
        Box length:200 width:200 height:50 pos:[0,0,-50] material:(TamrixSkinMtl skinColor:white reflection1Level:0)
    )",
                                        32);
    EXPECT_GT(picture.mean().g, 0.85f);
    EXPECT_LT(picture.mean().g, 1.02f);
}

/// A strand of hair, flat along the Y axis, under a white sky: its root is at the bottom of the picture.
const std::string STRAND = R"(
    r.bg_color = white
    h = TamrixHairMtl melanin:0
    strip = Plane length:200 width:40 material:h
)";

TEST_F(BeneathAndAlong, TheHairsRootAndTipColoursShowAlongItsStrand) {
    const Picture picture =
        renderScene(STRAND + "h.texmapTint = Gradient color1:blue color2:(color 128 0 128) color3:red", 32);
    const auto redness = [&](const int y) { return picture.at(8, y).r - picture.at(8, y).b; };
    EXPECT_GT(redness(1), 0.05f);
    EXPECT_LT(redness(14), -0.05f);
    EXPECT_TRUE(isNear(renderAfterReloading().at(8, 1), picture.at(8, 1), 0.05f));
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(BeneathAndAlong, AFlatStripAndARoundStrandShowTheFibreDifferently) {
    // Lit from behind, a round strand seen at its middle passes the light straight on, where a fibre seen across all
    // of its width spreads it.
    const std::string backLit = STRAND + "r.bg_color = color 0 0 0; h.softness = 0\n"
                                         "TamrixLight shape:1 width:40 height:40 intensity:20 pos:[0,0,-100] "
                                         "rotation:(eulerAngles 180 0 0)\n";
    const float planes = renderScene(backLit + "addModifier strip (TamrixHairMod renderAsPlanes:true)", 32).mean().g;
    const float round = renderScene(backLit + "addModifier strip (TamrixHairMod renderAsPlanes:false)", 32).mean().g;
    EXPECT_GT(round, planes * 1.5f);
}

TEST_F(BeneathAndAlong, TheHairsPigmentAndLobesEachShow) {
    const float white = renderScene(STRAND, 32).at(8, 8).g;
    EXPECT_GT(white, 0.2f);
    const float black = renderScene(STRAND + "h.melanin = 1", 32).at(8, 8).g;
    EXPECT_LT(black, white * 0.5f);
    const Rgb ginger = renderScene(STRAND + "h.melanin = 0.4; h.pheomelanin = 1", 32).at(8, 8);
    EXPECT_GT(ginger.r, ginger.b * 1.5f);
    const float untransmitted = renderScene(STRAND + "h.transmission = (color 0 0 0)", 32).at(8, 8).g;
    EXPECT_LT(untransmitted, white * 0.9f);
}

} // namespace
} // namespace Testing
