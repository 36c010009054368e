#include "tamrixmaxshared/contract/lightmixmodifiable.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/node.h>
#include <host/scenefile.h>

#include <numbers>

using namespace Tamrix;

namespace Testing {
namespace {

/// A camera a metre above the middle of a large floor, looking down, which scripts know as `floor`.
class SpecialMtls : public RenderTest {
protected:
    SpecialMtls() { request.width = request.height = 16; }

    void buildScene(const std::string& rest) {
        script(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 64
            fn solid c = Checker color1:c color2:c
            white = color 255 255 255; black = color 0 0 0; orange = color 204 102 51; blue = color 51 102 204
            floor = Plane name:"Floor" length:10000 width:10000 material:(TamrixMtl())
            viewport.setCamera (Freecamera pos:[0,0,100] fov:20)
        )" + rest);
    }

    Picture renderAfterReloading() {
        const MSTR file = scratchPath(u"scene.max");
        closeRender();
        HostStandin::saveScene(file.data());
        HostStandin::loadScene(file.data());
        return render();
    }
};

constexpr Rgb ORANGE(0.8f, 0.4f, 0.2f);
constexpr Rgb BLUE(0.2f, 0.4f, 0.8f);

/// What a point straight below the middle of a square of that side, parallel to it at that height, sees of it.
float formFactorOfSquareAbove(const float side, const float height) {
    const float x = side / 2.f / height;
    const float root = std::sqrt(1.f + x * x);
    return 4.f * (x / root * std::atan(x / root)) / std::numbers::pi_v<float>;
}

// A square light above the floor, which the camera looks through.
const std::string LAMP = "lamp = Plane name:\"Lamp\" length:100 width:100 pos:[0,0,50] "
                         "material:(lm = TamrixLightMtl twosidedEmission:true visibleDirect:false)\n";

TEST_F(SpecialMtls, ALightMaterialIsSeenAsItsRadiance) {
    const std::pair<std::string, Rgb> cases[] = {
        {"intensity:2", Rgb(2.f)},
        {"intensity:0.5 color:orange", ORANGE * 0.5f},
        {"intensity:2 texmap:(solid orange)", ORANGE * 2.f},
        {"intensity:2 texmap:(solid orange) texmapOn:false color:blue", BLUE * 2.f},
    };
    for (const auto& [light, expected] : cases) {
        buildScene("floor.material = TamrixLightMtl " + light);
        EXPECT_TRUE(isNear(render().mean(), expected, 0.01f)) << light;
        EXPECT_TRUE(isNear(renderAfterReloading().mean(), expected, 0.01f)) << light;
    }
}

TEST_F(SpecialMtls, ALightMaterialLightsAFloorByItsFormFactorOnlyWhenItEmits) {
    // The floor's default diffuse colour is a grey of 0.5.
    const float lit = 0.5f * 4.f * formFactorOfSquareAbove(100.f, 50.f);
    buildScene(LAMP + "lm.intensity = 4");
    EXPECT_NEAR(render().center().g, lit, 0.02f * lit);
    EXPECT_THAT(reports(), testing::IsEmpty());

    // By the colour of its map, not by the average of maps.
    script("lm.texmap = solid orange");
    EXPECT_TRUE(isNear(render().center(), ORANGE * lit, 0.03f * lit));

    script("lm.emitLight = false");
    EXPECT_LT(render().center().g, 1e-4f);
}

TEST_F(SpecialMtls, ABakedLightMixKeepsThePicture) {
    buildScene(LAMP + "lm.intensity = 3; lm.color = orange");
    // As the LightMix shows it: the light's own colour times the mix, and its intensity times the multiplier.
    script("lm.color = color 204 51 12.75; lm.intensity = 6");
    const Rgb mixed = render().center();

    buildScene(LAMP + "lm.intensity = 3; lm.color = orange");
    dynamic_cast<LightmixModifiable&>(*node(u"Lamp").GetMtl()).bakeLightMix(Rgb(1.f, 0.5f, 0.25f), 2.f);
    EXPECT_TRUE(isNear(render().center(), mixed, 0.01f * maxComponent(mixed)));
    // The colour keeps its brightest channel at 1.
    EXPECT_EQ(script("lm.intensity"), "4.8");
}

/// Materials that only glow, so that what shows where is plain to see.
const std::string GLOWS = "fn glow c = TamrixMtl levelDiffuse:0 colorSelfIllum:c levelSelfIllum:1\n";

/// The share of the pixels that are near the colour.
float shareOf(const Picture& picture, const Rgb& color) {
    int count = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            count += isNear(picture.at(x, y), color, 0.05f) ? 1 : 0;
        }
    }
    return float(count) / 256.f;
}

TEST_F(SpecialMtls, ALayeredMaterialBlendsThroughItsMaskAlsoWhenCloned) {
    buildScene(GLOWS + R"(
        lm = TamrixLayeredMtl baseMtl:(glow orange)
        lm.layers[1] = glow blue; lm.mixmaps[1] = solid (color 63.75 63.75 63.75)
        floor.material = lm)");
    const Rgb expected = ORANGE * 0.75f + BLUE * 0.25f;
    EXPECT_TRUE(isNear(render().mean(), expected, 0.03f));

    // Half the mask gives way to white.
    script("lm.maskAmounts[1] = 50");
    EXPECT_TRUE(isNear(render().mean(), ORANGE * 0.375f + BLUE * 0.625f, 0.03f));

    script("floor.material = copy lm");
    EXPECT_TRUE(isNear(render().mean(), ORANGE * 0.375f + BLUE * 0.625f, 0.03f));
    script("floor.material.layersOn[1] = false");
    EXPECT_TRUE(isNear(render().mean(), ORANGE, 0.01f));
    EXPECT_EQ(script("lm.layersOn[1]"), "true");
    EXPECT_TRUE(isNear(renderAfterReloading().mean(), ORANGE, 0.01f));
}

TEST_F(SpecialMtls, ARaySwitchShowsOneMaterialDirectlyAndAnotherInAMirror) {
    // A sheet above the camera, which only the mirror below shows.
    buildScene(GLOWS + R"(
        rs = TamrixRaySwitchMtl giMtl:(glow black) reflectMtl:(glow blue) directMtl:(glow orange)
        floor.material = rs)");
    EXPECT_TRUE(isNear(render().mean(), ORANGE, 0.01f));
    script("floor.material = TamrixMtl levelDiffuse:0 levelReflect:1 fresnelIor:999; "
           "Plane length:10000 width:10000 pos:[0,0,150] rotation:(eulerAngles 180 0 0) material:rs");
    EXPECT_TRUE(isNear(render().mean(), BLUE, 0.02f));
    EXPECT_TRUE(isNear(renderAfterReloading().mean(), BLUE, 0.02f));
}

TEST_F(SpecialMtls, ARaySwitchCastsShadowsAndLightsByItsGiMaterialAlone) {
    // A panel that the camera does not see, between the floor and the sky.
    buildScene("r.bg_color = white; panel = Plane length:10000 width:10000 pos:[0,0,50] "
               "material:(TamrixRaySwitchMtl giMtl:(TamrixMtl()))");
    EXPECT_LT(render().center().g, 0.05f);
    script("panel.material = TamrixRaySwitchMtl()");
    EXPECT_NEAR(render().center().g, 0.5f, 0.02f);
    script("panel.material = TamrixRaySwitchMtl giMtl:(TamrixLightMtl twosidedEmission:true); r.bg_color = black");
    EXPECT_NEAR(render().center().g, 0.5f, 0.03f);
}

TEST_F(SpecialMtls, AShadowCatcherShowsItsBackPlateDarkenedByTheShadow) {
    buildScene("r.bg_color = white; floor.material = TamrixShadowCatcherMtl backplateColor:orange");
    EXPECT_TRUE(isNear(render().mean(), ORANGE, 0.01f));

    // An occluder that only the light sees covers the middle of the view.
    script("Plane length:30 width:30 pos:[0,0,10] material:(TamrixRaySwitchMtl giMtl:(TamrixMtl()))");
    const Picture picture = render();
    EXPECT_GT(picture.at(0, 0).g, 0.8f * ORANGE.g);
    EXPECT_LT(picture.center().g, 0.4f * ORANGE.g);
    EXPECT_TRUE(isNear(picture.center() * (ORANGE.g / picture.center().g), ORANGE, 0.03f));
    EXPECT_TRUE(isNear(renderAfterReloading().center(), picture.center(), 0.03f));
}

TEST_F(SpecialMtls, AVolumeSlabTransmitsWhatItsOpticalDepthPredicts) {
    buildScene(GLOWS + "floor.material = glow white; "
                       "Box name:\"Slab\" length:200 width:200 height:20 pos:[0,0,40] "
                       "material:(TamrixVolumeMtl absorptionDist:10 absorptionColor:(color 127.5 127.5 127.5))");
    EXPECT_NEAR(render().center().g, 0.25f, 0.005f);
    EXPECT_NEAR(renderAfterReloading().center().g, 0.25f, 0.005f);
    // A light to the side shows only through what the slab scatters.
    script("floor = getNodeByName \"Floor\"; floor.material = TamrixMtl levelDiffuse:0; "
           "Plane length:200 width:200 pos:[-200,0,40] "
           "rotation:(eulerAngles 0 90 0) name:\"Side\" material:(TamrixLightMtl intensity:20 twosidedEmission:true)");
    EXPECT_LT(render().center().g, 1e-4f);
    script("b = getNodeByName \"Slab\"; b.material.scatteringColor = white");
    EXPECT_GT(render().center().g, 0.01f);
    script("delete (getNodeByName \"Side\"); floor.material = glow white; b.material.scatteringColor = black");

    // It glows by its colour per emission distance, over what shows through.
    script("Box length:200 width:200 height:20 pos:[0,0,70] "
           "material:(TamrixVolumeMtl emissionDist:40 emissionColor:orange)");
    EXPECT_TRUE(isNear(render().center(), ORANGE * 0.5f + Rgb(0.25f), 0.01f));
}

TEST_F(SpecialMtls, TheHostsMixingMaterialsShowBothWhereEachBelongs) {
    buildScene(GLOWS + "floor.material = Blend map1:(glow orange) map2:(glow blue) mask:(Checker())");
    const Picture checks = render();
    EXPECT_GT(shareOf(checks, ORANGE), 0.3f);
    EXPECT_GT(shareOf(checks, BLUE), 0.3f);
    EXPECT_TRUE(isNear(renderAfterReloading().mean(), checks.mean(), 0.01f));

    // Under a white sky all round, a diffuse surface shows its colour on either side.
    buildScene("r.bg_color = white; floor.material = DoubleSided material1:(TamrixMtl colorDiffuse:orange) "
               "material2:(TamrixMtl colorDiffuse:blue)");
    EXPECT_TRUE(isNear(render().mean(), ORANGE, 0.01f));
    script("viewport.setCamera (Freecamera pos:[0,0,-100] fov:20 rotation:(eulerAngles 180 0 0))");
    EXPECT_TRUE(isNear(render().mean(), BLUE, 0.01f));

    buildScene(GLOWS + R"(floor.isHidden = true
        Sphere radius:30 material:(TopBottom topMaterial:(glow orange) bottomMaterial:(glow blue))
        viewport.setCamera (Freecamera pos:[0,-300,0] fov:20 rotation:(eulerAngles 90 0 0)))");
    const Picture ball = render();
    // Row 0 is the bottom one.
    const Rgb top = ball.at(8, 10);
    const Rgb bottom = ball.at(8, 5);
    EXPECT_TRUE(isNear(top, ORANGE, 0.02f));
    EXPECT_TRUE(isNear(bottom, BLUE, 0.02f));
}

} // namespace
} // namespace Testing
