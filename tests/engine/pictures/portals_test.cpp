#include "tests/support/engine/enginetest.h"

#include <engine/propertyids.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// A white floor under a black ceiling that the camera does not see, both eight units wide and half a unit apart. The
/// white sky comes in only through the narrow gap all around, which portals may fill.
class Portals : public EngineTest {
protected:
    void buildRoom(const bool withPortals) {
        scene.clear();
        scene.setEnvironment(1.f);
        addSquare(diffuseMtl(0.8f), placed(Pos::ZERO, 4.f));
        IInstance& ceiling = addSquare(diffuseMtl(0.f), placed(Pos(0.f, 0.f, GAP), 4.f));
        setMaterials(ceiling, {.material = diffuseMtl(0.f).createMaterial(), .visibleDirectly = false});
        if (!withPortals) {
            return;
        }
        const std::pair<Dir, Dir> sides[] = {{Dir::UNIT_X, Dir::UNIT_Y},
                                             {-Dir::UNIT_X, Dir::UNIT_Y},
                                             {Dir::UNIT_Y, Dir::UNIT_X},
                                             {-Dir::UNIT_Y, Dir::UNIT_X}};
        for (const auto& [outwards, along] : sides) {
            addSquare(EnviroPortalMtlData(), AffineTm::fromColumns(along * 4.f, Dir::UNIT_Z * 0.5f, outwards,
                                                                   Pos(outwards * 4.f + Dir::UNIT_Z * 0.5f)));
        }
    }

    static constexpr float GAP = 0.5f;

    static float rmsDifference(const Picture& a, const Picture& b) {
        double sum = 0.;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                sum += sqr(a.at(x, y).g - b.at(x, y).g);
            }
        }
        return float(std::sqrt(sum / 256.));
    }
};

TEST_F(Portals, KeepTheRoomsBrightnessAndLowerItsNoise) {
    buildRoom(true);
    const Picture reference = render(1024);
    const Picture guided = render(16);
    buildRoom(false);
    const Picture unguided = render(16);
    const Picture unguidedReference = render(1024);

    EXPECT_NEAR(unguidedReference.mean().g / reference.mean().g, 1.f, 0.02f);
    EXPECT_GT(reference.mean().g, 0.01f);
    EXPECT_LT(rmsDifference(guided, reference), 0.5f * rmsDifference(unguided, reference));
}

TEST_F(Portals, TheirShareBesideAMapChangesOnlyTheNoise) {
    buildRoom(true);
    scene.setEnvironment(
        {0.f, functionMap([](IShadeContext& c) { return Rgb(1.f + std::max(c.getRay().direction.z, 0.f)); })});
    const Picture reference = render(1024);
    std::vector<float> differences;
    Picture previous;
    for (const float fraction : {0.f, 0.5f, 1.f}) {
        settings->set(Prop::LIGHTS_PORTAL_FRACTION, fraction);
        const Picture picture = render(64);
        EXPECT_NEAR(picture.mean().g / reference.mean().g, 1.f, 0.04f) << fraction;
        EXPECT_FALSE(picture == previous) << fraction;
        differences.push_back(rmsDifference(picture, reference));
        previous = picture;
    }
    EXPECT_GT(reference.mean().g, 0.01f);
    // Through the narrow gap the map's own table seldom finds the sky, which the portals always do.
    EXPECT_LT(differences[2], 0.7f * differences[0]);
}

TEST_F(Portals, LetEveryRayThrough) {
    scene.setEnvironment(1.f);
    addSquare(EnviroPortalMtlData(), placed(Pos::ZERO, 4.f));
    EXPECT_TRUE(isNear(render().mean(), Rgb::WHITE, 1e-4f));
}

} // namespace
} // namespace Testing
