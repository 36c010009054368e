#include "tamrixlib/io/directiondistribution.h"
#include "tests/support/engine/enginetest.h"

#include <engine/lights.h>
#include <engine/sun.h>
#include <engine/widegamut.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr float ALBEDO = 0.5f;

/// The camera sees a speck of a wide floor, from below whatever hangs above it.
class Lights : public EngineTest {
protected:
    Lights() : floor(addSquare(diffuseMtl(ALBEDO), placed(Pos::ZERO, 100.f), fakeNode(0))) {
        camera.createOrtho(lookAt(Pos(0.f, 0.f, 0.1f), Pos::ZERO, Dir::UNIT_Y), 0.01f);
    }

    static AffineTm facingDown(const float height, const float scale) {
        return placed(Pos(0.f, 0.f, height), scale) * AffineTm::rotation(Dir::UNIT_X, PI);
    }

    /// It makes a white surface that faces it 1.
    Sun& addSun(const Dir& direction) {
        Sun& sun = scene.getSun();
        sun.active = true;
        sun.colorMode = SunColorMode::DIRECT;
        sun.direction = direction;
        sun.color = Rgb(PI / Sun::ZENITH_IRRADIANCE);
        return sun;
    }

    float renderFloor(const int paths = 16) { return render(paths).mean().g; }

    IInstance& floor;
};

/// Shines straight down from a height of 5, with an irradiance of pi.
class OverheadLight final : public Abstract::LightShader {
public:
    void illuminate(IShadeContext& context, BsdfComponents& light, Rgb& transmission) const override {
        light = context.evalBsdf(Dir::UNIT_Z).terms * toWideRadiance(Rgb(PI));
        transmission = context.getShadowTransmission(context.getPosition() + Dir(0.f, 0.f, 5.f));
    }
};

TEST_F(Lights, SmallSphereGivesAlbedoTimesRadianceTimesItsSolidAngle) {
    constexpr float RADIANCE = 1000.f;
    IInstance& lamp = addBall(lightMtl(RADIANCE));
    for (const auto& [radius, height] : {std::pair(0.1f, 4.f), {0.001f, 50.f}, {0.9f, 1.5f}}) {
        lamp.setTransform(placed(Pos(0.f, 0.f, height), radius));
        const float expected = ALBEDO * RADIANCE * sqr(radius / height);
        EXPECT_NEAR(renderFloor(), expected, 0.01f * expected) << "radius " << radius;
    }
}

TEST_F(Lights, SquareLightGivesItsFormFactorFromItsFrontOnly) {
    // Of a square whose half width equals its height: 4 / pi * atan(1 / sqrt 2) / sqrt 2.
    constexpr float EXPECTED = ALBEDO * 0.55413f;
    NativeMtlData material = lightMtl(1.f);
    IInstance& lamp = addSquare(material, facingDown(1.f, 1.f));
    EXPECT_NEAR(renderFloor(), EXPECTED, 0.003f);

    lamp.setTransform(placed(Pos(0.f, 0.f, 1.f)) * AffineTm::scale(Dir(1.f, 1.f, -1.f)));
    EXPECT_NEAR(renderFloor(), EXPECTED, 0.003f) << "mirrored to face down";

    lamp.setTransform(placed(Pos(0.f, 0.f, 1.f)));
    EXPECT_EQ(renderFloor(), 0.f);

    material.twoSidedEmission = true;
    material.opacity = 0.f;
    setMaterials(lamp, {.material = material.createMaterial()});
    EXPECT_NEAR(renderFloor(), EXPECTED, 0.003f) << "two-sided and not occluding";

    material.opacity = 1.f;
    material.selfIlluminationOnly = true;
    setMaterials(lamp, {.material = material.createMaterial()});
    EXPECT_NEAR(renderFloor(64), EXPECTED, 0.005f) << "not sampled";
}

TEST_F(Lights, DirectionalityGathersTheSameLight) {
    // Under an endless ceiling of light, the floor gets all that a piece of the ceiling sends out.
    NativeMtlData material = lightMtl(1.f);
    material.emissionDirectionality = 0.4f;
    IInstance& lamp = addSquare(material, facingDown(1.f, 50.f));
    EXPECT_NEAR(renderFloor(64), ALBEDO, 0.01f);

    lamp.setTransform(facingDown(1.f, 0.01f));
    EXPECT_GT(renderFloor(), 4.f * ALBEDO * sqr(0.02f) / PI);
}

TEST_F(Lights, ProfileShapesTheLightInItsOwnFrame) {
    struct Downlight : Abstract::DirectionDistribution {
        float getIntensity(const Dir& direction) const override { return direction.z < 0.f ? 600.f : 0.f; }
        Pixel getSamplingResolution() const override { return Pixel(1, 2); }
        float getAverageIntensity() const override { return 300.f; }
        Dir getMainDirection() const override { return -Dir::UNIT_Z; }
        Dir getHemisphereDirection() const override { return -Dir::UNIT_Z; }
    };
    NativeMtlData material = lightMtl(100.f);
    material.emissionProfile = makeShared<Downlight>();
    IInstance& lamp = addBall(material, placed(Pos(0.f, 0.f, 1.f), 0.1f));
    EXPECT_NEAR(renderFloor(), 2.f * ALBEDO, 0.01f);

    material.emitterRotations = AffineTm::rotation(Dir::UNIT_X, PI).getLinear();
    setMaterials(lamp, {.material = material.createMaterial()});
    EXPECT_EQ(renderFloor(), 0.f);
}

TEST_F(Lights, ManyLampsAddUp) {
    float expected = 0.f;
    for (int i = 1; i <= 8; ++i) {
        const Pos centre(std::cos(float(i)) * 3.f, std::sin(float(i)) * 3.f, 4.f);
        addBall(lightMtl(float(100 * i)), placed(centre, 0.1f));
        expected += ALBEDO * float(100 * i) * sqr(0.1f / 5.f) * 0.8f;
    }
    EXPECT_NEAR(renderFloor(), expected, 0.01f * expected);
}

TEST_F(Lights, SunFollowsTheCosineWhateverItsSizeAndIsTiltedAwayByBump) {
    Sun& sun = addSun(Dir(0.6f, 0.f, 0.8f));
    for (const float size : {1.f, 30.f}) {
        sun.sizeMultiplier = size;
        EXPECT_TRUE(isNear(render().mean(), Rgb(ALBEDO * 0.8f), 0.002f)) << size;
    }
    NativeMtlData bumpy = diffuseMtl(ALBEDO);
    bumpy.bump = functionMap([](IShadeContext&) { return Rgb(-0.75f, 0.f, 0.f); });
    setMaterials(floor, {.material = bumpy.createMaterial()});
    EXPECT_NEAR(renderFloor(), ALBEDO * (0.64f - 0.36f), 0.002f);
}

TEST_F(Lights, SmallBrightPatchOfTheSkyIsFoundWithFewPaths) {
    scene.setEnvironment({0.f, functionMap([](IShadeContext& c) {
                              return Rgb(dot(c.getRay().direction, Dir(0.f, 0.6f, 0.8f)) > std::cos(0.1f) ? 100.f
                                                                                                          : 0.f);
                          })});
    const float expected = ALBEDO * 100.f * sqr(std::sin(0.1f)) * 0.8f;
    const Picture picture = render(64);
    EXPECT_NEAR(picture.mean().g, expected, 0.02f * expected);
    EXPECT_EQ(picture.countInRow(0, 0.6f * expected), 16);
}

TEST_F(Lights, ShadowsDependOnWhatIsInTheWay) {
    NativeMtlData veil;
    veil.opacity = 0.25f;
    const std::pair<IMaterialSet, float> cases[] = {
        {{.material = NativeMtlData().createMaterial()}, 0.f},
        {{.material = NativeMtlData().createMaterial(), .visibleToGi = false}, 1.f},
        {{.material = veil.createMaterial()}, 0.75f},
        {{.material = glassMtl().createMaterial()}, 0.96f},
        {{.material = glassMtl(RefractionMode::CAUSTICS).createMaterial()}, 0.f},
    };
    IInstance& blocker = addSquare(veil, placed(Pos(0.f, 0.f, 2.f), 0.05f));
    scene.addLight(makeAuto<OverheadLight>());
    for (const auto& [set, share] : cases) {
        setMaterials(blocker, set);
        EXPECT_NEAR(renderFloor(), ALBEDO * share, 0.002f);
    }
}

TEST_F(Lights, ExcludedNodeStaysDark) {
    for (const bool includeMode : {false, true}) {
        const ExcludedNodes list({fakeNode(3), fakeNode(0)}, includeMode);
        NativeMtlData material = lightMtl(16.f);
        material.emissionExcludeList = list;
        material.opacity = 0.f;
        const IInstance& lamp = addBall(material, placed(Pos(0.f, 0.f, 4.f)));
        addSun(Dir::UNIT_Z).excludedNodes = list;
        scene.addLight(makeAuto<OverheadLight>()).excludedNodes = list;
        EXPECT_NEAR(renderFloor(), includeMode ? 3.f * ALBEDO : 0.f, 0.01f);
        scene.remove(&lamp.getGroup());
    }
}

TEST_F(Lights, LightBouncesInAClosedRoomUntilTheDepthLimit) {
    scene.clear();
    NativeMtlData wall = diffuseMtl(ALBEDO);
    wall.emission = 1.f;
    wall.twoSidedEmission = true;
    addCube(scene.getGeometryGroup(0));
    addInstance(scene.getGeometryGroup(0), wall);
    EXPECT_NEAR(renderFloor(64), 1.f / (1.f - ALBEDO), 0.02f);
    settings->set(Prop::MAX_RAY_DEPTH, 1);
    EXPECT_LT(renderFloor(), 1.f + ALBEDO + sqr(ALBEDO));
}

TEST_F(Lights, AtmosphericShadesTheWayToTheSurface) {
    struct Fog : Abstract::VolumeShader {
        void shade(IShadeContext&, const Pos& start, const Pos& end, Rgb& color, Rgb& transparency) const override {
            color = toWideRadiance(Rgb(distance(start, end)));
            transparency = Rgb(0.5f);
        }
    };
    scene.setEnvironment(1.f);
    scene.addAtmospheric(makeAuto<Fog>());
    EXPECT_NEAR(renderFloor(), 0.1f + 0.5f * ALBEDO, 0.001f);
}

} // namespace
} // namespace Testing
