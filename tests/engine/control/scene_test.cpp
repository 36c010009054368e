#include "tamrixlib/thread/parallelfor.h"
#include "tests/support/engine/enginetest.h"

#include <engine/lights.h>
#include <engine/propertyids.h>
#include <engine/statistics.h>

using namespace Tamrix;

namespace Testing {
namespace {

class Scene : public EngineTest {
protected:
    std::int64_t getCounter(const StatCounter counter) const { return core->getStatistics().getCounter(counter); }
};

struct DarkLight : Abstract::LightShader {
    void illuminate(IShadeContext&, BsdfComponents& light, Rgb&) const override { light = {}; }
};

struct ClearAir : Abstract::VolumeShader {
    void shade(IShadeContext&, const Pos&, const Pos&, Rgb& color, Rgb&) const override { color = Rgb::BLACK; }
};

TEST_F(Scene, IndexNamesAGroupAndStalePointersAreOnlyCompared) {
    IGeometryGroup* group = &scene.getGeometryGroup(7);
    group->addPrimitive(SphereData());
    EXPECT_EQ(&scene.getGeometryGroup(7), group);
    EXPECT_NE(&scene.getGeometryGroup(-1), &scene.getGeometryGroup(-1));
    const Abstract::LightShader* light = &scene.addLight(makeAuto<DarkLight>());

    for (const void* object : std::initializer_list<const void*>{group, light}) {
        EXPECT_TRUE(scene.contains(object));
        scene.remove(object);
        EXPECT_FALSE(scene.contains(object));
        scene.remove(object);
    }
    EXPECT_EQ(scene.getGeometryGroups().size(), 2);
    EXPECT_TRUE(scene.getLights().isEmpty());
    EXPECT_EQ(scene.getGeometryGroup(7).getPrimitiveCount(), 0);
}

TEST_F(Scene, BeginParseDropsAtmosphericsAndDefaultLightsOnly) {
    Abstract::LightShader* light = &scene.addLight(makeAuto<DarkLight>());
    scene.addDefaultLight(makeAuto<DarkLight>());
    scene.addAtmospheric(makeAuto<ClearAir>());
    EXPECT_EQ(scene.getLights().size(), 2);
    scene.beginParse();
    EXPECT_TRUE(scene.getLights() == Stack<Abstract::LightShader*>{light});
    EXPECT_TRUE(scene.getAtmospherics().isEmpty());
}

TEST_F(Scene, EditsShowAndRebuildOnlyTheMeshesThatChanged) {
    IGeometryGroup& group = scene.getGeometryGroup(0);
    Testing::addSquare(group);
    IInstance& instance = addInstance(group, lightMtl(1.f));
    addBall(NativeMtlData(), placed(Pos(9.f, 0.f, 0.f)));
    EXPECT_LT(distance(render().centroid(), Vector2(8.f, 8.f)), 0.01f);
    EXPECT_EQ(getCounter(StatCounter::BUILT_GROUPS), 2);

    instance.setTransform(placed(Pos(1.f, 0.f, 0.f)));
    setMaterials(instance, {.material = lightMtl(4.f).createMaterial()});
    const Picture moved = render();
    EXPECT_LT(distance(moved.centroid(), Vector2(12.f, 8.f)), 0.01f);
    EXPECT_NEAR(moved.mean().g, 1.f, 1e-3f);
    EXPECT_EQ(getCounter(StatCounter::BUILT_GROUPS), 0);

    for (Pos& position : group.getPositions(0)) {
        position.y += 1.f;
    }
    EXPECT_LT(distance(render().centroid(), Vector2(12.f, 12.f)), 0.01f);
    EXPECT_EQ(getCounter(StatCounter::BUILT_GROUPS), 1);

    scene.remove(&group);
    EXPECT_EQ(render().mean().g, 0.f);
}

TEST_F(Scene, CountsThePrimitivesOfAllGroupsAfterEachEdit) {
    IGeometryGroup& square = scene.getGeometryGroup(0);
    Testing::addSquare(square);
    addInstance(square, diffuseMtl(0.5f));
    addInstance(square, diffuseMtl(0.5f), placed(Pos(1.f, 0.f, 0.f)));
    IInstance& ball = addBall(diffuseMtl(0.5f), placed(Pos(0.f, 0.f, 1.f)));
    using Counts = std::pair<std::int64_t, std::int64_t>;
    const auto counts = [this] {
        render(1);
        return Counts(getCounter(StatCounter::UNIQUE_PRIMITIVES), getCounter(StatCounter::INSTANCED_PRIMITIVES));
    };
    EXPECT_EQ(counts(), Counts(3, 5));
    ball.setTransform(placed(Pos(0.f, 1.f, 1.f)));
    EXPECT_EQ(counts(), Counts(3, 5)) << "a move counts nothing again";
    addInstance(square, diffuseMtl(0.5f), placed(Pos(-1.f, 0.f, 0.f)));
    scene.getGeometryGroup(1).addPrimitive(SphereData());
    EXPECT_EQ(counts(), Counts(4, 7)) << "the new group has no instance yet";
    scene.remove(&square);
    EXPECT_EQ(counts(), Counts(2, 1));
}

TEST_F(Scene, WhatCannotBeSeenIsLeftOut) {
    addInstance(scene.getGeometryGroup(0), lightMtl(1.f));
    addBall(lightMtl(1.f), placed(Pos::ZERO, 0.f));
    addBall(lightMtl(1.f), placed(Pos(std::numeric_limits<float>::quiet_NaN())));
    addBall(lightMtl(1.f)).removeMaterialSets();
    addSquare(diffuseMtl(0.5f), placed(Pos(0.f, 0.f, -2.f), 9.f));
    scene.setEnvironment(1.f);
    EXPECT_NEAR(render().mean().g, 0.5f, 1e-4f);
}

/// Balls at some places, that rays from a parallel view start behind, so that the scene's bounds show in the picture.
class MovedInstances : public Scene {
protected:
    MovedInstances() {
        settings->set(Prop::INTERACTIVE, true);
        settings->set(Prop::INTERACTIVE_PASS_LIMIT, 1);
        camera.parallelView = true;
        scene.setEnvironment(1.f);
    }

    void fill(const std::vector<Pos>& places) {
        balls.clear();
        for (const Pos& place : places) {
            balls.push_back(&addBall(diffuseMtl(0.8f), placed(place, 0.3f)));
        }
    }

    std::vector<IInstance*> balls;
};

TEST_F(MovedInstances, ShowAsInASceneBuiltAfresh) {
    std::vector<Pos> places = {Pos(-1.f, -1.f, 0.f), Pos(1.f, -1.f, 0.5f), Pos(0.f, 1.f, -0.5f), Pos(0.5f, 0.f, 0.f)};
    struct Step {
        const char* what;
        std::vector<std::pair<int, Pos>> moves;
        int removed = -1;
        std::int64_t apart;
    };
    const Step steps[] = {
        {"one ball inwards", {{3, Pos(0.f, 0.f, 0.2f)}}, -1, 1},
        {"the ball that bounds the scene inwards", {{1, Pos(0.5f, -0.5f, 0.f)}}, -1, 1},
        {"two balls past the bounds", {{0, Pos(-1.5f, -1.2f, 2.f)}, {2, Pos(0.3f, 1.6f, -2.f)}}, -1, 2},
        {"a ball moved while another goes", {{0, Pos(0.f, -1.f, 0.f)}}, 1, 0},
    };
    fill(places);
    ASSERT_GT(render(1).mean().g, 0.1f);
    for (const Step& step : steps) {
        for (const auto& [ball, place] : step.moves) {
            balls[ball]->setTransform(placed(place, 0.3f));
            places[ball] = place;
        }
        if (step.removed >= 0) {
            scene.remove(&balls[step.removed]->getGroup());
            places.erase(places.begin() + step.removed);
        }
        const Picture moved = render(1);
        EXPECT_EQ(getCounter(StatCounter::MOVED_APART), step.apart) << step.what;
        // A second move of the same balls keeps them apart.
        for (const auto& [ball, place] : step.moves) {
            balls[ball]->setTransform(placed(place, 0.3f));
        }
        EXPECT_EQ(render(1), moved) << step.what;

        scene.clear();
        scene.setEnvironment(1.f);
        fill(places);
        EXPECT_EQ(render(1), moved) << step.what;
        EXPECT_EQ(getCounter(StatCounter::MOVED_APART), 0);
    }
}

TEST_F(Scene, ManyInstancesOfOneGroupShowWhereTheyArePlacedAndWhereTheyMove) {
    // More instances than are placed at a time, each a light as bright as its index, one on each pixel.
    constexpr int SIDE = 48;
    constexpr int COUNT = SIDE * SIDE;
    frameBuffer.setSize(Pixel(SIDE, SIDE));
    const auto centre = [](const int pixel) {
        return Pos((float(pixel % SIDE) + 0.5f) * 4.f / SIDE - 2.f, (float(pixel / SIDE) + 0.5f) * 4.f / SIDE - 2.f,
                   0.f);
    };
    const auto expectBrightness = [&](const Picture& picture, const auto& indexAt, const char* what) {
        for (int pixel = 0; pixel < COUNT; ++pixel) {
            ASSERT_NEAR(picture.at(pixel % SIDE, pixel / SIDE).g, float(indexAt(pixel)), 0.01f)
                << what << ", pixel " << pixel;
        }
    };
    IGeometryGroup& group = scene.getGeometryGroup(0);
    Testing::addSquare(group);
    group.addInstances(COUNT, [&](const int index) {
        InstanceDescription description;
        description.transform = placed(centre(index), 2.f / SIDE);
        description.materialSets = makeShared<Stack<IMaterialSet>>();
        description.materialSets->push({.material = lightMtl(float(index)).createMaterial()});
        return description;
    });
    expectBrightness(
        render(2), [](const int pixel) { return pixel; }, "placed");

    // Those that Embree holds already are moved where they are.
    for (int index = 0; index < COUNT; ++index) {
        group.getInstance(index).setTransform(placed(centre(COUNT - 1 - index), 2.f / SIDE));
    }
    expectBrightness(
        render(2), [](const int pixel) { return COUNT - 1 - pixel; }, "moved");
}

TEST_F(Scene, AllInstancesOfALargeGroupShowItAsItIsBuiltAgain) {
    // More instances than are looked at together, each a light as bright as its index, one on each pixel.
    constexpr int SIDE = 136;
    constexpr int COUNT = SIDE * SIDE;
    frameBuffer.setSize(Pixel(SIDE, SIDE));
    IGeometryGroup& group = scene.getGeometryGroup(0);
    Testing::addSquare(group);
    group.addInstances(COUNT, [&](const int index) {
        const Pos centre((float(index % SIDE) + 0.5f) * 4.f / SIDE - 2.f,
                         (float(index / SIDE) + 0.5f) * 4.f / SIDE - 2.f, 0.f);
        return InstanceDescription{placed(centre, 2.f / SIDE),
                                   nullptr,
                                   {},
                                   makeShared<Stack<IMaterialSet>>(
                                       Stack<IMaterialSet>{{.material = lightMtl(float(index)).createMaterial()}})};
    });
    render(2);
    // The square moves one pixel to the right in every instance.
    for (Pos& position : group.getPositions(0)) {
        position.x += 2.f;
    }
    const Picture moved = render(2);
    for (int pixel = 0; pixel < COUNT; ++pixel) {
        const float expected = pixel % SIDE == 0 ? 0.f : float(pixel - 1);
        ASSERT_NEAR(moved.at(pixel % SIDE, pixel / SIDE).g, expected, 0.01f) << "pixel " << pixel;
    }
}

TEST_F(Scene, IsFilledFromManyThreadsAtOnce) {
    parallelFor(0, 256, 1, [this](const int index) {
        IGeometryGroup& group = scene.getGeometryGroup(index);
        Testing::addSquare(group);
        const Pos centre(float(index % 16) / 4.f - 1.875f, float(index / 16) / 4.f - 1.875f, 0.f);
        addInstance(group, lightMtl(float(index)), placed(centre, 0.125f));
        scene.remove(&scene.getGeometryGroup(-1));
    });
    const Picture picture = render(2);
    for (int index = 0; index < 256; ++index) {
        ASSERT_NEAR(picture.at(index % 16, index / 16).g, float(index), 0.01f);
    }
    EXPECT_EQ(getCounter(StatCounter::INSTANCED_PRIMITIVES), 512);
}

} // namespace
} // namespace Testing
