#include "tests/support/engine/enginetest.h"

#include <engine/lights.h>
#include <engine/propertyids.h>
#include <engine/sun.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr float ALBEDO = 0.5f;
constexpr float DENSITY = 0.2f;

/// A floor seen closely from above, under a sun that makes a white surface facing it 1.
class Shading : public EngineTest {
protected:
    Shading() : floor(addSquare(diffuseMtl(ALBEDO), placed(Pos::ZERO, 100.f))) {
        camera.createOrtho(lookAt(Pos(0.f, 0.f, 0.1f), Pos::ZERO, Dir::UNIT_Y), 0.01f);
    }

    void addSun(const Dir& direction) {
        Sun& sun = scene.getSun();
        sun.active = true;
        sun.colorMode = SunColorMode::DIRECT;
        sun.direction = direction;
        sun.color = Rgb(PI / Sun::ZENITH_IRRADIANCE);
    }

    /// Adds the vector to the floor's normal.
    void bumpFloor(const Dir& bump) {
        NativeMtlData bumpy = diffuseMtl(ALBEDO);
        bumpy.bump = functionMap([bump](IShadeContext&) { return Rgb(bump.x, bump.y, bump.z); });
        setMaterials(floor, {.material = bumpy.createMaterial()});
    }

    float renderFloor() { return render(16).mean().g; }

    IInstance& floor;
};

TEST_F(Shading, AShadingNormalTurnsNoFurtherFromTheTrueOneThanAllowed) {
    addSun(Dir::UNIT_Z);
    bumpFloor(Dir(-std::sqrt(3.f), 0.f, 0.f)); // 60 degrees off
    for (const auto& [difference, cosine] : {std::pair(1.f, 0.5f), {0.55f, 0.5f}, {0.2f, 0.8f}, {0.f, 1.f}}) {
        settings->set(Prop::MAX_NORMAL_DIFFERENCE, difference);
        EXPECT_NEAR(renderFloor(), ALBEDO * cosine, 0.002f) << "difference " << difference;
    }
}

TEST_F(Shading, ABumpTiltedTowardsALowSunIsShadowedBySharpness) {
    // The bump tilts the normal to (-0.6, 0, 0.8), towards a sun at (-0.8, 0, 0.6): their cosine is 0.96. The
    // shadowing function of Chiang and others then lets through g (1 + g (1 - g)) of it, where g = 0.6 / (0.96 0.8).
    addSun(Dir(-0.8f, 0.f, 0.6f));
    bumpFloor(Dir(-0.75f, 0.f, 0.f));
    const float g = 0.6f / (0.96f * 0.8f);
    const float shadowing = g * (1.f + g * (1.f - g));
    for (const float sharpness : {0.f, 1.f, 2.f}) {
        settings->set(Prop::TERMINATOR_BUMP_SHARPNESS, sharpness);
        EXPECT_NEAR(renderFloor(), ALBEDO * 0.96f * std::pow(shadowing, sharpness), 0.003f) << sharpness;
    }
    addSun(Dir::UNIT_Z);
    EXPECT_NEAR(renderFloor(), ALBEDO * 0.8f, 0.002f) << "light along the unbumped normal is never shadowed";
}

TEST_F(Shading, TheEnvironmentLiesAsDeepInTheFogAsTheSettingSays) {
    // Only the fog lies between the camera and an even environment of radiance 1.
    struct Fog : Abstract::VolumeShader {
        void shade(IShadeContext&, const Pos& start, const Pos& end, Rgb& color, Rgb& transparency) const override {
            color = Rgb::BLACK;
            transparency = Rgb(std::exp(-DENSITY * distance(start, end)));
        }
    };
    scene.clear();
    scene.setEnvironment(1.f);
    scene.addAtmospheric(makeAuto<Fog>());
    camera.createOrtho(lookAt(Pos::ZERO, Pos(0.f, 0.f, 1.f), Dir::UNIT_Y), 1.f);
    for (const float depth : {0.5f, 5.f, 20.f}) {
        settings->set(Prop::ENVIRO_DISTANCE, depth);
        EXPECT_NEAR(render(1).mean().g, std::exp(-DENSITY * depth), 1e-4f) << "depth " << depth;
    }
}

// Light from below a facet's plane that its smooth normal faces reaches it only along shadow rays that start from the
// smooth surface, so that the faceted ball looks more like the true one.
TEST_F(Shading, ShadowShiftingBringsAFacetedBallCloserToATrueOne) {
    scene.clear();
    camera.createOrtho(lookAt(Pos(0.f, 0.f, 10.f), Pos::ZERO, Dir::UNIT_Y), 2.f);
    frameBuffer.setSize(Pixel(32, 32));
    addSun(normalize(Dir(1.f, 0.f, 0.3f)));
    addBall(diffuseMtl(ALBEDO));
    const Picture smooth = render(64);
    scene.clear();
    IGeometryGroup& group = scene.getGeometryGroup(-1);
    addFacetedBall(group, 8, 16);
    addSun(normalize(Dir(1.f, 0.f, 0.3f)));
    addInstance(group, diffuseMtl(ALBEDO));
    const auto error = [&](const float shift) {
        settings->set(Prop::TERMINATOR_SHADOW_SHIFT, shift);
        const Picture faceted = render(64);
        float sum = 0.f;
        for (int y = 0; y < smooth.pixels.height(); ++y) {
            for (int x = 0; x < smooth.pixels.width(); ++x) {
                sum += std::abs(faceted.at(x, y).g - smooth.at(x, y).g);
            }
        }
        return sum;
    };
    const float unshifted = error(1.f);
    const float halfway = error(0.5f);
    const float shifted = error(0.f);
    // The rest of the error is the outline, which no shading changes.
    EXPECT_LT(halfway, 0.95f * unshifted);
    EXPECT_LE(shifted, halfway);
}

TEST_F(Shading, AutomaticBumpShowsTheDisplacementFinerThanItsFacets) {
    // Heights of 0.3 (1 + sin 4 pi u) / 2 over a square of width 2, on facets that are only its two triangles, whose
    // corners all lie at the same height: the facets are flat, and only the bump shows the slope, which is
    // 0.3 pi cos 4 pi u along X.
    constexpr float HEIGHT = 0.3f;
    scene.clear();
    addSun(Dir::UNIT_Z);
    IGeometryGroup& group = scene.getGeometryGroup(-1);
    DisplacementEntry displacement;
    displacement.map =
        functionMap([](IShadeContext& c) { return Rgb(0.5f + 0.5f * std::sin(4.f * PI * c.getUvw(1).x)); });
    displacement.maximum = HEIGHT;
    Testing::addSquare(group, displacement);
    addInstance(group, diffuseMtl(ALBEDO));
    camera.createOrtho(lookAt(Pos(0.f, 0.f, 10.f), Pos::ZERO, Dir::UNIT_Y), 1.6f);
    settings->set(Prop::DISPLACEMENT_TYPE, 1);
    settings->set(Prop::DISPLACEMENT_WORLD_SIZE, 1e6f);

    EXPECT_NEAR(render(16).mean().g, ALBEDO, 1e-4f);
    settings->set(Prop::DISPLACEMENT_AUTO_BUMP, true);
    double cosines = 0.;
    constexpr int STEPS = 10000;
    for (int i = 0; i < STEPS; ++i) {
        // The pixels see u from 0.1 to 0.9.
        const double u = 0.1 + 0.8 * (i + 0.5) / STEPS;
        cosines += 1. / std::hypot(1., HEIGHT * PI * std::cos(4. * PI * u));
    }
    EXPECT_NEAR(render(16).mean().g, ALBEDO * cosines / STEPS, 0.003f);
}

} // namespace
} // namespace Testing
