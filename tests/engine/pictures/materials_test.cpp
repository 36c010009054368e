#include "tests/support/engine/enginetest.h"

#include <engine/rayswitchermap.h>
#include <engine/renderelement.h>
#include <engine/sun.h>
#include <engine/widegamut.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Materials = EngineTest;

constexpr Rgb RED(1.f, 0.f, 0.f);
constexpr Rgb GREEN(0.f, 1.f, 0.f);

/// Pure blue lies just outside the engine's gamut.
constexpr Rgb BLUE(0.05f, 0.f, 1.f);

/// White from below the horizon, black from above.
ColorOrMap lightFromBelow() {
    return {0.f, functionMap([](IShadeContext& c) { return Rgb(c.getRay().direction.z < 0.f ? 1.f : 0.f); })};
}

TEST_F(Materials, DiffuseBallUnderAWhiteSkyShowsItsAlbedo) {
    for (const Rgb albedo : {Rgb(0.f), Rgb(0.18f), Rgb(1.f), Rgb(0.8f, 0.3f, 0.1f)}) {
        scene.clear();
        scene.setEnvironment(1.f);
        addBall(diffuseMtl(albedo));
        const Picture picture = render();
        EXPECT_TRUE(isNear(picture.center(), albedo, 0.001f));
        EXPECT_TRUE(isNear(picture.at(0, 0), Rgb::WHITE, 0.001f));
        EXPECT_EQ(picture.center().a, 1.f);
        EXPECT_NEAR(picture.at(0, 0).a, 0.f, 1e-6f);
    }
}

TEST_F(Materials, WhatAbsorbsNothingVanishesUnderAWhiteSky) {
    NativeMtlData frosted = glassMtl();
    frosted.refractionGlossiness = frosted.reflectionGlossiness = 0.6f;
    NativeMtlData brushed = mirrorMtl();
    brushed.reflectionGlossiness = 0.3f;
    brushed.anisotropy = 0.9f;
    NativeMtlData plastic = diffuseMtl(1.f);
    plastic.reflection = 1.f;
    plastic.fresnelIor = 1.5f;
    plastic.reflectionGlossiness = 0.7f;
    NativeMtlData veil = diffuseMtl(1.f);
    veil.opacity = 0.4f;
    const std::pair<const char*, NativeMtlData> cases[] = {
        {"glass", glassMtl()},
        {"caustic glass", glassMtl(RefractionMode::CAUSTICS)},
        {"thin glass", glassMtl(RefractionMode::THIN)},
        {"frosted", frosted},
        {"mirror", mirrorMtl()},
        {"brushed", brushed},
        {"plastic", plastic},
        {"veil", veil},
    };
    settings->set(Prop::MAX_RAY_DEPTH, 100);
    // The mapped sky is also sampled as a light, so that both ways of finding it have to add up.
    for (const ColorOrMap& sky :
         {ColorOrMap(1.f), ColorOrMap(0.f, functionMap([](IShadeContext&) { return Rgb::WHITE; }))}) {
        for (const auto& [name, material] : cases) {
            scene.clear();
            scene.setEnvironment(sky);
            addBall(material, placed(Pos::ZERO, 2.f));
            const Picture picture = render(32);
            EXPECT_TRUE(isNear(picture.mean(), Rgb::WHITE, 0.01f)) << name;
            EXPECT_TRUE(sky.map || isNear(picture.center(), Rgb::WHITE, 0.01f)) << name;
        }
    }
}

TEST_F(Materials, GlassReflectsByFresnelAndBendsBySnell) {
    scene.setEnvironment(
        {0.f, functionMap([](IShadeContext& c) { return Rgb(c.getRay().direction.z > 0.f ? 1.f : 0.f); })});
    IInstance& pane = addSquare(glassMtl(), placed(Pos::ZERO, 10.f));
    // Seen straight on, glass of index 1.5 reflects ((1.5 - 1) / (1.5 + 1))².
    EXPECT_NEAR(render(64).mean().g, sqr(0.5f / 2.5f), 0.003f);

    NativeMtlData clear = glassMtl();
    clear.reflection = 0.f;
    setMaterials(pane, {.material = clear.createMaterial()});
    scene.setEnvironment({0.f, functionMap([](IShadeContext& c) { return Rgb(std::fabs(c.getRay().direction.x)); })});
    // The view meets the pane at a sine of 0.6 from its normal, and goes on inside at a sine of 0.6 / 1.5.
    camera.transform = lookAt(Pos(6.f, 0.f, 8.f), Pos::ZERO, Dir::UNIT_Z);
    EXPECT_NEAR(render().center().g, 0.6f / 1.5f, 0.002f);
}

TEST_F(Materials, DispersiveGlassBendsEachColourByItsOwnIndex) {
    scene.setEnvironment({0.f, functionMap([](IShadeContext& c) { return Rgb(std::fabs(c.getRay().direction.x)); })});
    NativeMtlData flint = glassMtl();
    flint.reflection = 0.f;
    flint.dispersion = 10.f;
    addSquare(flint, placed(Pos::ZERO, 10.f));
    camera.transform = lookAt(Pos(6.f, 0.f, 8.f), Pos::ZERO, Dir::UNIT_Z);
    // Cauchy's n = A + B / lambda^2 through n_d = 1.5 at 587.6 nm with n_F - n_C = 0.5 / 10 between 486.1 and 656.3 nm.
    const float b = 0.5f / 10.f / (1.f / sqr(0.4861f) - 1.f / sqr(0.6563f));
    const auto index = [b](const float micrometres) {
        return 1.5f + b * (1.f / sqr(micrometres) - 1.f / sqr(0.5876f));
    };
    // Each channel of the engine's wide gamut goes its own way, which linear sRGB shows mixed.
    const Rgb sines(0.6f / index(0.610f), 0.6f / index(0.550f), 0.6f / index(0.465f));
    const Rgb expected = fromWideRadiance(sines / WIDE_WHITE_SCALE);
    const Rgb seen = render(4096).center();
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(seen[channel], expected[channel], 0.002f) << channel;
    }
    EXPECT_GT(seen.r - seen.b, 0.01f) << "blue bends more";
}

TEST_F(Materials, MediumLeavesItsColourAfterItsDistance) {
    MediumData medium;
    medium.absorption = 0.5f;
    medium.absorptionDistance = 1.f;
    NativeMtlData glass = glassMtl();
    glass.reflection = 0.f;
    glass.medium = medium.createMedium();
    addCube(scene.getGeometryGroup(0));
    addInstance(scene.getGeometryGroup(0), glass);
    scene.setEnvironment(1.f);
    EXPECT_TRUE(isNear(render().center(), Rgb(0.25f), 0.002f));
}

TEST_F(Materials, TranslucencyAndOpacityLetLightThrough) {
    scene.setEnvironment(lightFromBelow());
    NativeMtlData leaf = diffuseMtl(1.f);
    leaf.translucency = 0.8f;
    leaf.translucencyFraction = 0.5f;
    IInstance& sheet = addSquare(leaf, placed(Pos::ZERO, 10.f));
    EXPECT_NEAR(render(64).mean().g, 0.4f, 0.01f);

    NativeMtlData veil;
    veil.opacity = 0.25f;
    setMaterials(sheet, {.material = veil.createMaterial()});
    const Rgb mean = render(64).mean();
    EXPECT_NEAR(mean.g, 0.75f, 0.01f);
    EXPECT_NEAR(mean.a, 0.25f, 0.01f);
}

TEST_F(Materials, AlphaFollowsItsMode) {
    const std::pair<AlphaMode, float> cases[] = {
        {AlphaMode::FROM_OPACITY, 1.f},
        {AlphaMode::FROM_OPACITY_AND_REFRACTION, 0.25f},
        {AlphaMode::SOLID_WITH_REFRACTION, 1.f},
        {AlphaMode::CLEAR_WITH_REFRACTION, 0.f},
    };
    for (const auto& [mode, alpha] : cases) {
        NativeMtlData tinted;
        tinted.refraction = 0.75f;
        tinted.alphaMode = mode;
        scene.clear();
        addSquare(tinted);
        render();
        EXPECT_NEAR(getChannel(ALPHA_CHANNEL).center().r, alpha, 0.001f) << int(mode);
    }
}

TEST_F(Materials, LayersCoverTheBaseByTheirMonoWeight) {
    LayeredMtlData layered;
    layered.baseMaterial = diffuseMtl(RED).createMaterial();
    layered.layerStack.push({diffuseMtl(GREEN).createMaterial(), 0.5f});
    layered.layerStack.push(
        {diffuseMtl(BLUE).createMaterial(), {0.f, functionMap([](IShadeContext&) { return Rgb(0.6f, 0.f, 0.f); })}});
    addSquare(layered, placed(Pos::ZERO, 10.f));
    scene.setEnvironment(1.f);
    EXPECT_TRUE(isNear(render(64).mean(), Rgb(0.41f, 0.4f, 0.2f), 0.01f));
}

TEST_F(Materials, EachKindOfRaySeesItsOwnMaterialAndEnvironment) {
    const auto switcher = makeShared<RaySwitcherMap>(Rgb(0.5f));
    switcher->addOverride(RED, RayKind::DIRECT);
    switcher->addOverride(GREEN, RayKind::REFLECTED);
    switcher->addOverride(BLUE, RayKind::REFRACTED);
    scene.setEnvironment({0.f, switcher});
    NativeMtlData clear;
    clear.refraction = 1.f;
    NativeMtlData ownSky = mirrorMtl();
    ownSky.environmentOverride = functionMap([](IShadeContext&) { return Rgb(0.25f); });
    ownSky.reflectOverride = true;

    const std::pair<IMaterialSet, Rgb> cases[] = {
        {{.material = diffuseMtl(1.f).createMaterial()}, Rgb(0.5f)},
        {{.material = mirrorMtl().createMaterial()}, GREEN},
        {{.material = clear.createMaterial()}, BLUE},
        {{.material = ownSky.createMaterial()}, Rgb(0.25f)},
        {{.material = mirrorMtl().createMaterial(), .visibleDirectly = false}, RED},
        {{.material = mirrorMtl().createMaterial(), .directMaterial = lightMtl(2.f).createMaterial()}, Rgb(2.f)},
        {{.material = EnviroPortalMtlData().createMaterial()}, RED},
    };
    IInstance& floor = addSquare(clear, placed(Pos::ZERO, 10.f));
    for (const auto& [set, expected] : cases) {
        setMaterials(floor, set);
        EXPECT_TRUE(isNear(render().mean(), expected, 0.01f));
    }

    setMaterials(floor, {.material = mirrorMtl().createMaterial()});
    IInstance& behindCamera = addBall(lightMtl(3.f), placed(Pos(0.f, 0.f, 20.f), 5.f));
    EXPECT_TRUE(isNear(render().mean(), Rgb(3.f), 0.01f));
    setMaterials(behindCamera, {.material = lightMtl(3.f).createMaterial(), .visibleInReflections = false});
    EXPECT_TRUE(isNear(render().mean(), GREEN, 0.01f));
}

TEST_F(Materials, ShadowCatcherShowsTheBackplateWithTheShadowsOfTheScene) {
    // The sun stands straight above; an unseen square over the left half of the view shades a band across it.
    Sun& sun = scene.getSun();
    sun.active = true;
    sun.colorMode = SunColorMode::DIRECT;
    sun.direction = Dir::UNIT_Z;
    sun.color = Rgb(PI / Sun::ZENITH_IRRADIANCE);
    IInstance& blocker = addSquare(NativeMtlData(), placed(Pos(-1.f, 0.f, 1.f)));
    setMaterials(blocker, {.material = NativeMtlData().createMaterial(), .visibleDirectly = false});
    IInstance& ground = addSquare(diffuseMtl(1.f), placed(Pos::ZERO, 2.f));
    const Pixel shadow(4, 8);
    const Pixel lit(12, 8);
    const Pixel beside(4, 1);
    RenderElementData shadows;
    shadows.pass = RenderPass::SHADOWS;
    frameBuffer.addElement(shadows);

    const struct {
        CatcherAlpha alphaMode;
        float shadowAmount;
        float inShadow;
        float inLight;
        float alphaInShadow;
        float alphaInLight;
    } cases[] = {
        {CatcherAlpha::SOLID, 1.f, 0.f, 0.5f, 1.f, 1.f},       {CatcherAlpha::SOLID, 0.5f, 0.25f, 0.5f, 1.f, 1.f},
        {CatcherAlpha::COMPOSITING, 1.f, 0.f, 0.f, 1.f, 0.f},  {CatcherAlpha::COMPOSITING, 0.5f, 0.f, 0.f, 0.5f, 0.f},
        {CatcherAlpha::TRANSPARENT, 1.f, 0.f, 0.5f, 0.f, 0.f},
    };
    for (const auto& [alphaMode, shadowAmount, inShadow, inLight, alphaInShadow, alphaInLight] : cases) {
        SCOPED_TRACE(testing::Message() << int(alphaMode) << " " << shadowAmount);
        ShadowCatcherMtlData catcher;
        catcher.backplate = 0.5f;
        catcher.alphaMode = alphaMode;
        catcher.shadowAmount = shadowAmount;
        setMaterials(ground, {.material = catcher.createMaterial()});
        const Picture picture = render(4);
        EXPECT_NEAR(picture.at(shadow.x, shadow.y).g, inShadow, 1e-4f);
        EXPECT_NEAR(picture.at(lit.x, lit.y).g, inLight, 1e-4f);
        EXPECT_NEAR(picture.at(beside.x, beside.y).g, inLight, 1e-4f);
        EXPECT_NEAR(picture.at(shadow.x, shadow.y).a, alphaInShadow, 1e-4f);
        EXPECT_NEAR(picture.at(lit.x, lit.y).a, alphaInLight, 1e-4f);
        // What the shadow takes away of the back plate.
        EXPECT_NEAR(getChannel(0).at(shadow.x, shadow.y).g, 0.5f * std::min(shadowAmount, 1.f), 1e-4f);
        EXPECT_NEAR(getChannel(0).at(lit.x, lit.y).g, 0.f, 1e-4f);
    }

    // Raised so high that it hides next to nothing of the sky, which then lights half of what the shadow would take.
    blocker.setTransform(placed(Pos(-1.f, 0.f, 50.f)));
    scene.setEnvironment(1.f);
    ShadowCatcherMtlData catcher;
    catcher.backplate = 0.5f;
    setMaterials(ground, {.material = catcher.createMaterial()});
    const Picture picture = render(4);
    EXPECT_NEAR(picture.at(shadow.x, shadow.y).g, 0.25f, 1e-3f);
    EXPECT_NEAR(picture.at(lit.x, lit.y).g, 0.5f, 1e-3f);
}

TEST_F(Materials, ShadowCatcherSeenInAMirrorFollowsItsProjection) {
    // The mirror sends the view sideways onto a catcher that lies outside the picture.
    scene.setEnvironment(0.1f);
    addSquare(mirrorMtl(), placed(Pos::ZERO, 4.f) * AffineTm::rotation(Dir::UNIT_X, PI / 4.f));
    IInstance& wall =
        addSquare(diffuseMtl(1.f), placed(Pos(0.f, -5.f, 0.f), 10.f) * AffineTm::rotation(Dir::UNIT_X, PI / 2.f));
    const auto fromEye = functionMap(
        [](IShadeContext& c) { return Rgb(c.getContextKind() == ContextKind::ENVIRONMENT ? 0.25f : 0.5f); });

    const struct {
        CatcherProjection projection;
        bool useOffscreenColor;
        float expected;
    } cases[] = {
        {CatcherProjection::UNCHANGED, false, 0.5f},
        {CatcherProjection::ENVIRONMENT, false, 0.25f},
        {CatcherProjection::SCREEN, true, 0.75f},
        {CatcherProjection::SCREEN, false, 0.1f},
    };
    for (const auto& [projection, useOffscreenColor, expected] : cases) {
        ShadowCatcherMtlData catcher;
        catcher.backplate = {0.f, fromEye};
        catcher.shadowAmount = 0.f;
        catcher.projectionMode = projection;
        catcher.offscreen = 0.75f;
        catcher.useOffscreenColor = useOffscreenColor;
        setMaterials(wall, {.material = catcher.createMaterial()});
        EXPECT_NEAR(render(4).center().g, expected, 1e-3f) << int(projection) << " " << useOffscreenColor;
    }
}

TEST_F(Materials, ShadowCatcherIsBrightenedRatherThanShadedByItsIlluminators) {
    // A lamp that the camera does not see hangs 4 above the middle; a square halfway down can shade it.
    ShadowCatcherMtlData catcher;
    catcher.backplate = 0.5f;
    addSquare(catcher, placed(Pos::ZERO, 2.f));
    const Pos middle(0.125f, 0.125f, 0.f);
    const Pos lampCentre(0.f, 0.f, 4.f);
    IInstance& lamp = addBall(NativeMtlData(), placed(lampCentre, 0.1f));
    const float reach = distance(middle, lampCentre);
    const float lampLight = 1000.f * sqr(0.1f / reach) * (lampCentre.z / reach);
    const auto unseen = [](const NativeMtlData& material) {
        return IMaterialSet{.material = material.createMaterial(), .visibleDirectly = false};
    };

    const struct {
        bool illuminator;
        bool blocked;
        float expected;
    } cases[] = {
        {false, false, 0.5f},
        {false, true, 0.f},
        {true, false, 0.5f * (1.f + lampLight)},
        {true, true, 0.5f},
    };
    for (const auto& [illuminator, blocked, expected] : cases) {
        NativeMtlData light = lightMtl(1000.f);
        light.shadowcatcherIlluminator = illuminator;
        setMaterials(lamp, unseen(light));
        IInstance& speck = addSquare(NativeMtlData(), placed(middle + Dir(0.f, 0.f, 2.f), blocked ? 0.5f : 0.f));
        setMaterials(speck, unseen(NativeMtlData()));
        EXPECT_NEAR(render().at(8, 8).g, expected, 0.01f) << illuminator << " " << blocked;
        scene.remove(&speck.getGroup());
    }
}

TEST_F(Materials, MapThatAnswersNanSpoilsNoOtherPixel) {
    const auto renderWith = [this](const float inCorner) {
        const auto map = functionMap(
            [=](IShadeContext& c) { return Rgb(c.getUvw(1).x < 0.25f && c.getUvw(1).y < 0.25f ? inCorner : 0.5f); });
        NativeMtlData material = diffuseMtl({0.5f, map});
        material.reflection = material.reflectionGlossiness = material.emission = material.opacity = {0.5f, map};
        material.fresnelIor = 2.f;
        material.bump = map;
        material.selfIlluminationOnly = true;
        scene.clear();
        scene.setEnvironment(1.f);
        addSquare(material, placed(Pos::ZERO, 2.f));
        return render();
    };
    const Picture sound = renderWith(0.5f);
    for (const float poison : {std::numeric_limits<float>::quiet_NaN(), INFINITE_FLOAT}) {
        const Picture picture = renderWith(poison);
        for (int i = 0; i < picture.pixels.count(); ++i) {
            const Pixel pixel(i % 16, i / 16);
            ASSERT_TRUE(isFinite(picture.pixels[pixel]));
            ASSERT_TRUE((pixel.x < 4 && pixel.y < 4) || picture.pixels[pixel] == sound.pixels[pixel]) << toStr(pixel);
        }
    }
}

} // namespace
} // namespace Testing
