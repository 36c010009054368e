#include "tamrixlib/color/colorscience.h"
#include "tests/support/engine/picture.h"

#include <engine/skyshader.h>

namespace Testing {
namespace {

using namespace Tamrix;

constexpr SkyModel MODELS[] = {SkyModel::PREETHAM, SkyModel::MORV_FAKE, SkyModel::HOSEK_WILKIE};
constexpr float LUMENS_PER_WATT = 683.f;

Dir towards(const float elevationDegrees, const float azimuthDegrees = 0.f) {
    const float elevation = degToRad(elevationDegrees);
    const float azimuth = degToRad(azimuthDegrees);
    return {std::cos(elevation) * std::cos(azimuth), std::cos(elevation) * std::sin(azimuth), std::sin(elevation)};
}

Sun sunAt(const Dir& direction) {
    Sun sun;
    sun.direction = direction;
    return sun;
}

SkyShader skyOf(const SkyParams& params, const Dir& toSun) {
    SkyShader sky;
    sky.init(params, sunAt(toSun));
    return sky;
}

float photometric(const Rgb& color) {
    return TM_LIN_RGB_TO_XYZ.transformPoint(color)[1] * LUMENS_PER_WATT;
}

TEST(Sunlight, IsAsBrightAsTheRealOneAndReddensTowardsTheHorizon) {
    // Handbooks give 100,000 to 120,000 lux, and 1.6 billion candelas per square metre.
    const Sun noon;
    EXPECT_NEAR(photometric(noon.getIrradiance()), 110000.f, 10000.f);
    EXPECT_NEAR(photometric(getAverageSunLuminance(noon, 50)), 1.6e9f, 0.1e9f);

    const Rgb evening = sunAt(towards(5.f)).getIrradiance();
    EXPECT_GT(evening.r, 2.f * evening.b);
    EXPECT_LT(evening.r, 0.6f * noon.getIrradiance().r);
}

TEST(Sunlight, ATexturedDiskDarkensTowardsItsRimAndGivesTheSameLight) {
    Sun textured;
    textured.colorMode = SunColorMode::REALISTIC_TEXTURED;
    EXPECT_LT(textured.getDiskPattern(1.f).g, 0.5f * textured.getDiskPattern(0.f).g);
    EXPECT_TRUE(isNear(getAverageSunLuminance(textured, 1000) / getAverageSunLuminance(Sun(), 1), Rgb::WHITE, 0.002f));
}

TEST(Sky, PreethamsZenithHasThePublishedLuminance) {
    // Worked by hand for turbidity 3 and a sun 45 degrees high: 7.1649 tan(0.65886) + 1.7727 kcd/m².
    const SkyShader sky = skyOf({.model = SkyModel::PREETHAM, .turbidity = 3.f}, towards(45.f));
    EXPECT_NEAR(photometric(sky.evalSky(Dir::UNIT_Z)), 7320.f, 20.f);
}

TEST(Sky, EveryModelIsBlueAndGlowsAroundTheSun) {
    for (const SkyModel model : MODELS) {
        const SkyShader sky = skyOf({.model = model}, towards(30.f, 90.f));
        const Rgb away = sky.evalSky(towards(35.f, 270.f));
        EXPECT_GT(away.b, 1.5f * away.r) << int(model);
        EXPECT_GT(sky.evalSky(towards(35.f, 90.f)).g, 2.f * away.g) << int(model);
    }
}

TEST(Sky, IsFiniteAndNotNegativeAtTheEndsOfItsRanges) {
    for (const SkyModel model : MODELS) {
        for (const float turbidity : {0.f, 1.7f, 10.f, 1000.f}) {
            for (const Dir& toSun : {Dir::UNIT_Z, Dir::UNIT_X, -Dir::UNIT_Z, Dir::ZERO}) {
                const SkyShader sky = skyOf({.model = model, .horizonBlur = 0.f, .turbidity = turbidity}, toSun);
                for (const Dir& view : {Dir::UNIT_Z, Dir::UNIT_X, -Dir::UNIT_X, -Dir::UNIT_Z, Dir::ZERO}) {
                    const Rgb color = sky.evalSky(view);
                    EXPECT_TRUE(isFinite(color) && minComponent(color) >= 0.f) << int(model) << ' ' << turbidity;
                }
            }
        }
    }
}

TEST(Sky, TheGroundIsLitByTheSkyOrHasItsOwnColor) {
    SkyParams uniform = {.model = SkyModel::MORV_FAKE,
                         .intensity = 3.f,
                         .groundColor = {0.5f, 0.25f, 0.f},
                         .zenithColor = Rgb::WHITE,
                         .horizonColor = Rgb::WHITE,
                         .sundiskAmount = 0.f,
                         .sunsideAmount = 0.f};
    const SkyShader lit = skyOf(uniform, Dir::UNIT_Z);
    EXPECT_TRUE(isNear(lit.evalSky(-Dir::UNIT_Z) / lit.evalSky(Dir::UNIT_Z), uniform.groundColor, 1e-4f));
    uniform.affectGround = false;
    EXPECT_TRUE(isNear(skyOf(uniform, Dir::UNIT_Z).evalSky(-Dir::UNIT_Z), uniform.groundColor, 0.f));
}

} // namespace
} // namespace Testing
