#include "tests/support/engine/enginetest.h"

#include <engine/medium.h>
#include <engine/propertyids.h>
#include <engine/widegamut.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// Below, the camera looks down through a slab two units thick.
class Media : public EngineTest {
protected:
    void addSlab(const MediumData& medium) {
        NativeMtlData surface;
        surface.opacity = 0.f;
        surface.medium = medium.createMedium();
        addCube(scene.getGeometryGroup(0));
        addInstance(scene.getGeometryGroup(0), surface);
    }

    static constexpr float THICKNESS = 2.f;
};

/// Radiance 1 from the directions within about 25 degrees of the axis, and nothing from elsewhere.
ColorOrMap lightFrom(const Dir& axis) {
    return {0.f,
            functionMap([axis](IShadeContext& c) { return Rgb(dot(c.getRay().direction, axis) > 0.9f ? 1.f : 0.f); })};
}

MediumData absorbing(const float left, const float distance) {
    MediumData medium;
    medium.absorption = left;
    medium.absorptionDistance = distance;
    return medium;
}

TEST_F(Media, ASlabTransmitsWhatItsOpticalDepthPredicts) {
    const std::pair<Rgb, float> cases[] = {{Rgb(0.5f), 1.f}, {Rgb(0.5f), 4.f}, {Rgb(0.9f, 0.5f, 0.2f), 2.f}};
    for (const auto& [left, distance] : cases) {
        scene.clear();
        scene.setEnvironment(1.f);
        MediumData medium = absorbing(0.f, distance);
        medium.absorption = left;
        addSlab(medium);
        // The white sky, in the engine's colours, is what the slab lets through.
        const Rgb transmitted =
            mapLanes(toWideReflectance(left), [&](const float l) { return std::pow(l, THICKNESS / distance); });
        const Rgb expected = fromWideRadiance(toWideRadiance(Rgb::WHITE) * transmitted);
        const Rgb seen = render().center();
        for (const float ratio : {seen.r / expected.r, seen.g / expected.g, seen.b / expected.b}) {
            EXPECT_NEAR(ratio, 1.f, 0.02f) << distance;
        }
    }
}

TEST_F(Media, TheGlobalVolumeFillsTheSpaceAroundTheObjectsUpToTheEnviroDistance) {
    // The camera looks down on a lamp 10 units away through a volume that leaves half of the light after 5 units.
    NativeMtlData fog;
    fog.medium = absorbing(0.5f, 5.f).createMedium();
    scene.setGlobalVolumeMaterial({.material = fog.createMaterial()});
    const auto expected = [](const float length) {
        const Rgb transmitted =
            mapLanes(toWideReflectance(Rgb(0.5f)), [&](const float l) { return std::pow(l, length / 5.f); });
        return fromWideRadiance(toWideRadiance(Rgb::WHITE) * transmitted);
    };
    addSquare(lightMtl(1.f), placed(Pos::ZERO, 0.5f));
    const Picture lamp = render();
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(lamp.center()[channel], expected(10.f)[channel], 0.01f) << channel;
    }

    // Beside the lamp the sky is swallowed, unless the volume ends for the rays that leave the scene.
    scene.setEnvironment(1.f);
    EXPECT_NEAR(render().at(0, 0).g, 0.f, 1e-4f);
    settings->set(Prop::ENVIRO_DISTANCE, 5.f);
    const Picture sky = render();
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(sky.at(0, 0)[channel], expected(5.f)[channel], 0.01f) << channel;
    }
    EXPECT_NEAR(sky.center().g, lamp.center().g, 0.01f) << "what a ray meets is not cut off";
}

TEST_F(Media, WhatScattersWithoutAbsorbingVanishesUnderAWhiteSky) {
    for (const float directionality : {0.f, 0.7f, -0.7f}) {
        MediumData medium = absorbing(0.1f, 1.f);
        medium.scattering = 1.f;
        medium.directionality = directionality;
        NativeMtlData surface;
        surface.opacity = 0.f;
        surface.medium = medium.createMedium();
        scene.clear();
        scene.setEnvironment(1.f);
        addBall(surface, placed(Pos::ZERO, 1.5f));
        const Picture picture = render(256);
        EXPECT_NEAR(picture.mean().g, 1.f, 0.02f) << directionality;
        EXPECT_NEAR(picture.center().g, 1.f, 0.05f) << directionality;
    }
}

TEST_F(Media, ScatteringBrightensASlabUnderASideLight) {
    const auto brightness = [this](const Rgb& scattering, const bool singleBounce) {
        scene.clear();
        scene.setEnvironment(lightFrom(Dir::UNIT_X));
        MediumData medium = absorbing(0.2f, 1.f);
        medium.scattering = scattering;
        medium.singleBounce = singleBounce;
        addSlab(medium);
        return render(256).center();
    };
    EXPECT_TRUE(isNear(brightness(Rgb::BLACK, false), Rgb::BLACK, 1e-6f));
    const Rgb once = brightness(Rgb(0.9f), true);
    const Rgb often = brightness(Rgb(0.9f), false);
    EXPECT_GT(once.g, 0.005f);
    EXPECT_GT(often.g, once.g * 1.2f);
    const Rgb tinted = brightness(Rgb(0.9f, 0.2f, 0.2f), false);
    EXPECT_GT(tinted.r, 2.f * tinted.g);
}

TEST_F(Media, ForwardScatteringSendsOnWhatComesFromBehind) {
    const auto brightness = [this](const float directionality) {
        scene.clear();
        scene.setEnvironment(lightFrom(-Dir::UNIT_Z));
        MediumData medium = absorbing(0.2f, 1.f);
        medium.scattering = 0.9f;
        medium.directionality = directionality;
        addSlab(medium);
        return render(256).center().g;
    };
    EXPECT_GT(brightness(0.8f), 1.5f * brightness(-0.8f));
}

TEST_F(Media, AnEmittingMediumGlowsByItsDepth) {
    MediumData medium;
    medium.emission = Rgb(0.5f);
    medium.emissionDistance = 4.f;
    addSlab(medium);
    EXPECT_NEAR(render().center().g, 0.5f * THICKNESS / 4.f, 0.002f);

    // Absorption takes from what was emitted deep inside.
    medium.absorption = 0.5f;
    medium.absorptionDistance = 1.f;
    scene.clear();
    addSlab(medium);
    const float extinction = std::log(2.f);
    const float expected = 0.5f / 4.f * (1.f - std::exp(-extinction * THICKNESS)) / extinction;
    EXPECT_NEAR(render().center().g, expected, 0.002f);
}

TEST_F(Media, InsideTheVolumeTheMapsAreReadAlongTheRay) {
    scene.setEnvironment(1.f);
    // Only the lower half of the slab absorbs.
    MediumData medium = absorbing(0.f, 1.f);
    medium.absorption = {0.f, functionMap([](IShadeContext& c) { return Rgb(c.getPosition().z < 0.f ? 0.5f : 1.f); })};
    addSlab(medium);
    const float sky = render().center().g;
    EXPECT_NEAR(sky, fromWideRadiance(toWideRadiance(Rgb::WHITE)).g, 1e-4f);

    medium.mappingMode = 1;
    medium.stepSize = 0.05f;
    scene.clear();
    scene.setEnvironment(1.f);
    addSlab(medium);
    EXPECT_NEAR(render().center().g / sky, 0.5f, 0.01f);
}

} // namespace
} // namespace Testing
