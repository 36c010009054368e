#include "tests/support/host/foreignclass.h"
#include "tests/support/render/rendertest.h"

#include <host/scenefile.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// A sheet that fills the view, with `m` for its material. `solid` makes a map of one colour.
class MtlLayers : public RenderTest {
protected:
    MtlLayers() { request.width = request.height = 16; }

    void buildScene(const std::string& rest) {
        script(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 16
            fn solid c = Checker color1:c color2:c
            white = color 255 255 255; grey = color 102 102 102; orange = color 204 102 51
            m = TamrixMtl()
            sheet = Plane length:200 width:200 material:m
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

// Where the light comes from.
const std::string SKY = "r.bg_color = white\n";
const std::string BELOW = "Plane length:1e5 width:1e5 pos:[0,0,-10] "
                          "material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)\n";
const std::string MIRROR = SKY + "m.levelDiffuse = 0; m.levelReflect = 1; m.fresnelIor = 999; ";
const std::string PANE = BELOW + "m.levelDiffuse = 0; m.levelRefract = 1; m.thin = true; ";
const std::string LEAF = BELOW + "m.levelDiffuse = 0; m.levelTranslucency = 1; ";
const std::string VEIL = BELOW + "m.levelDiffuse = 0; ";

TEST_F(MtlLayers, EachShowsItsColourAndItsMapAlsoAfterSaving) {
    const std::pair<std::string, Rgb> cases[] = {
        {SKY, Rgb(0.5f)},
        {SKY + "m.colorDiffuse = orange; m.levelDiffuse = 0.5", ORANGE * 0.5f},
        {SKY + "m.texmapDiffuse = solid orange; m.levelDiffuse = 0.5", ORANGE * 0.5f},
        {SKY + "m.texmapDiffuse = solid orange; m.mapamountDiffuse = 50", (ORANGE + Rgb(0.5f)) * 0.5f},
        {LEAF + "m.colorTranslucency = orange", ORANGE},
        {LEAF + "m.texmapTranslucency = solid orange", ORANGE},
        {LEAF + "m.texmapTranslucencyFraction = solid grey", Rgb(0.4f)},
        {MIRROR + "m.colorReflect = orange", ORANGE},
        {MIRROR + "m.texmapReflect = solid orange", ORANGE},
        {MIRROR + "m.fresnelIor = 2", Rgb(1.f / 9.f)},
        {MIRROR + "m.texmapReflectBgOverride = solid orange", ORANGE},
        {PANE + "m.colorRefract = orange", ORANGE},
        {PANE + "m.texmapRefract = solid orange", ORANGE},
        {PANE + "m.mediaMode = 0", Rgb::BLACK},
        {VEIL + "m.levelOpacity = 0.25", Rgb(0.75f)},
        {VEIL + "m.texmapOpacity = solid grey", Rgb(0.6f)},
        {VEIL + "m.texmapOpacity = solid grey; m.opacityCutout = true", Rgb::WHITE},
        {"m.colorSelfIllum = orange; m.levelSelfIllum = 2", ORANGE * 2.f},
        {"m.texmapSelfIllum = solid orange; m.levelSelfIllum = 2", ORANGE * 2.f},
    };
    for (const auto& [scene, expected] : cases) {
        SCOPED_TRACE(scene);
        buildScene(scene);
        EXPECT_TRUE(isNear(render().mean(), expected, 0.02f));
        EXPECT_TRUE(isNear(renderAfterReloading().mean(), expected, 0.02f));
        EXPECT_THAT(reports(), testing::IsEmpty());
    }
}

TEST_F(MtlLayers, AbsorptionLeavesItsColourAfterItsDistance) {
    buildScene(BELOW + R"(
        delete sheet
        Box length:200 width:200 height:5 material:m
        m.levelDiffuse = 0; m.levelRefract = 1; m.ior = 1; m.absorptionColor = grey; m.absorptionDistance = 2.5)");
    EXPECT_TRUE(isNear(render().mean(), Rgb(0.16f), 0.01f));
}

TEST_F(MtlLayers, BumpTurnsAMirrorAwayFromWhatIsAboveIt) {
    buildScene(R"(
        Plane length:100 width:100 pos:[0,0,101] rotation:(eulerAngles 180 0 0) material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
        m.levelDiffuse = 0; m.levelReflect = 1; m.fresnelIor = 999
        m.texmapBump = Checker soften:0.5; m.texmapBump.coords.U_Tiling = 10; m.texmapBump.coords.V_Tiling = 10)");
    EXPECT_NEAR(render("m.mapamountBump = 0").mean().g, 1.f, 0.02f);
    const Picture bumped = render("m.mapamountBump = 99");
    EXPECT_LT(bumped.mean().g, 0.7f);
    EXPECT_EQ(renderAfterReloading(), bumped);
}

TEST_F(MtlLayers, DisplacementBringsTheSurfaceCloserAndTheWaterLevelCutsIt) {
    buildScene("sheet.length = 10; sheet.width = 10; m.levelSelfIllum = 1");
    const float flat = render().mean().g;
    // Half as far from the camera, it covers four times as much of the picture.
    EXPECT_NEAR(render("m.texmapDisplace = solid grey; m.displacementMaximum = 125").mean().g / flat, 4.f, 0.2f);
    EXPECT_NEAR(renderAfterReloading().mean().g / flat, 4.f, 0.2f);

    buildScene("m.levelSelfIllum = 1; m.texmapDisplace = solid grey; m.displacementWaterLevelOn = true");
    EXPECT_EQ(render().mean().g, 0.f);
}

ForeignClass<ForeignMtl> exoticClass(u"Exotic", Class_ID(7, 2));

TEST_F(MtlLayers, AnUnknownMaterialIsReportedOnceAndTheRestRenders) {
    exoticClass.install();
    buildScene(R"(
        m.levelDiffuse = 0; m.levelSelfIllum = 1
        velvet = Exotic name:"Velvet"
        for x in #(0, 50, 100) do Sphere radius:8 pos:[x,0,10] material:velvet)");
    const Picture picture = render();
    EXPECT_THAT(reports(), testing::ElementsAre(isWarning(32, "Offending material: Velvet")));
    EXPECT_TRUE(isNear(picture.at(0, 0), Rgb::WHITE, 0.01f));
    EXPECT_GT(picture.center().r, 2.f * picture.center().g) << "it stands out in red";
}

} // namespace
} // namespace Testing
